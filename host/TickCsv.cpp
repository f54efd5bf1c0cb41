/*
 * Builds the whole CSV text in one string, formatting each row in a stack buffer.
 */
#include "host/TickCsv.h"

#include <cinttypes>
#include <cstdio>

namespace kp {

std::string FormatTickCsv(const std::vector<TTickRow>& Rows, int32_t Rate) {
  std::string s = "time_s,tick,song_position,peak_lfo,peak,lfo\n";
  // 40 bytes a row is only an estimate; longer rows make the string grow.
  s.reserve(s.size() + Rows.size() * 40);
  char line[160];
  for (const TTickRow& r : Rows) {
    // Sample 22050 at 44100 Hz prints as 0.500000.
    std::snprintf(line, sizeof line, "%.6f,%" PRId64 ",%" PRId32 ",%" PRId32 ",%" PRId32 ",%" PRId32 "\n",
                  double(r.Sample) / Rate, r.Tick, r.Position, r.Controllers[0], r.Controllers[1],
                  r.Controllers[2]);
    s += line;
  }
  return s;
}

}  // namespace kp
