// kphost.exe: loads the plugin the way a workstation does and drives it.
#include <iostream>
#include <string>
#include <vector>

#include "host/KphostPlatform.h"
#include "host/KphostRun.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return kp::RunKphost(args, kp::SystemKphostPlatform(), std::cout, std::cerr);
}
