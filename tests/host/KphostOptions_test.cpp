/*
 * Checks how kphost's command line becomes a TKphostOptions, without starting a host. One test
 * parses the least that is accepted and reads the defaults, one sets the options and reads them
 * back, and one feeds bad argument lists and compares the exact text of the TUsageError thrown.
 * The parser checks single values as well as which options may or must appear together, so the
 * accepted lists here have to be consistent ones.
 */
#include <gtest/gtest.h>

#include "host/KphostOptions.h"

using namespace kp;

// An input source is mandatory, so even the defaults need --synth on the line.
TEST(KphostOptions, Defaults) {
  TKphostOptions o = ParseKphostOptions({"--synth", "2.5"});
  EXPECT_EQ(o.SynthSeconds, 2.5);
  EXPECT_EQ(o.DllPath, "");
  EXPECT_EQ(o.Bpm, 120);
  EXPECT_EQ(o.Ppq, 96);
  EXPECT_EQ(o.Block, 512);
  EXPECT_EQ(o.Rate, 44100);
  // Rate already holds 44100 here, so only this flag tells a default rate from one the user typed.
  EXPECT_FALSE(o.RateGiven);
  EXPECT_FALSE(o.Unmute);
  EXPECT_FALSE(o.Ramp);
  EXPECT_FALSE(o.Window);
  EXPECT_EQ(o.PngPath, "");
  EXPECT_TRUE(o.Sets.empty());
}

TEST(KphostOptions, EveryOption) {
  TKphostOptions o = ParseKphostOptions({"--dll", "p.dll", "--wav", "in.wav", "--bpm", "97.5", "--ppq", "960",
                                         "--block", "128", "--rate", "48000", "--set", "1=179", "--set", "2=-64", "--set", "-1=5",
                                         "--unmute", "--ramp", "--window", "--state-in", "a.bin", "--state-out", "b.bin",
                                         "--csv", "c.csv", "--png", "p.png", "--out-wav", "o.wav"});
  EXPECT_EQ(o.DllPath, "p.dll");
  EXPECT_EQ(o.WavPath, "in.wav");
  EXPECT_EQ(o.Bpm, 97.5);
  EXPECT_EQ(o.Ppq, 960);
  EXPECT_EQ(o.Block, 128);
  EXPECT_EQ(o.Rate, 48000);
  EXPECT_TRUE(o.RateGiven);
  // Repeated --set options add up in command line order. "-1=5" starts with a dash but is still
  // taken as the value of the --set before it.
  ASSERT_EQ(o.Sets.size(), 3u);
  EXPECT_EQ(o.Sets[2], std::make_pair(-1, 5));  // the plugin's own range check is worth driving
  EXPECT_EQ(o.Sets[0], std::make_pair(1, 179));
  EXPECT_EQ(o.Sets[1], std::make_pair(2, -64));
  EXPECT_TRUE(o.Unmute);
  EXPECT_TRUE(o.Ramp);
  EXPECT_TRUE(o.Window);
  EXPECT_EQ(o.StateIn, "a.bin");
  EXPECT_EQ(o.StateOut, "b.bin");
  EXPECT_EQ(o.CsvPath, "c.csv");
  EXPECT_EQ(o.PngPath, "p.png");
  EXPECT_EQ(o.OutWavPath, "o.wav");
  // These need parses of their own, because --stress excludes --wav. --help is accepted without a
  // source, although an empty list is an error.
  EXPECT_EQ(ParseKphostOptions({"--stress", "3"}).StressSeconds, 3);
  EXPECT_TRUE(ParseKphostOptions({"--help"}).Help);
  // --run and --ui-cpu-row are refused without --editor, hence the separate line.
  const TKphostOptions live = ParseKphostOptions({"--synth", "4", "--editor", "--run", "10", "--ui-cpu-row", "g.tsv"});
  EXPECT_EQ(live.RunSeconds, 10);
  EXPECT_EQ(live.UiCpuRowPath, "g.tsv");
}

// Numbers must fill the whole argument, so "12x" is refused, and 99999999999 is reported as out of
// range instead of wrapping to some 32-bit value.
TEST(KphostOptions, Errors) {
  struct TCase {
    std::vector<std::string> Args;
    const char* Message;
  } cases[] = {
      {{}, "give one of --wav FILE, --synth SECONDS or --stress SECONDS"},
      {{"--wav", "a.wav", "--synth", "1"}, "--wav, --synth and --stress exclude each other"},
      {{"--synth"}, "--synth needs a value"},
      {{"--synth", "1", "--png"}, "--png needs a value"},
      {{"--stress", "1", "--png", "p.png"}, "--png needs --wav or --synth"},
      {{"--synth", "0"}, "--synth needs a number in 0.001..36000, not '0'"},
      {{"--synth", "1", "--bpm", "fast"}, "--bpm needs a number in 1..1000, not 'fast'"},
      {{"--synth", "1", "--ppq", "0"}, "--ppq needs an integer in 1..10000, not '0'"},
      {{"--synth", "1", "--block", "12x"}, "--block needs an integer in 1..65536, not '12x'"},
      {{"--synth", "1", "--rate", "99999999999"}, "--rate needs an integer in 1000..768000, not '99999999999'"},
      {{"--synth", "1", "--set", "1"}, "--set needs INDEX=VALUE, not '1'"},
      {{"--synth", "1", "--set", "a=1"}, "--set INDEX needs an integer in -2147483648..2147483647, not 'a'"},
      {{"--synth", "1", "--set", "1=3000000000"},
       "--set VALUE needs an integer in -2147483648..2147483647, not '3000000000'"},
      {{"--synth", "1", "--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--synth", "1", "--run", "5"}, "--snapshot, --preview, --after, --run, --ui-cpu-row and --ppi need --editor"},
      {{"--synth", "1", "--preview", "p.png"},
       "--snapshot, --preview, --after, --run, --ui-cpu-row and --ppi need --editor"},
      {{"--synth", "1", "--editor", "--after", "2"}, "--after needs --snapshot or --preview"},
      {{"--synth", "1", "--editor", "--run", "0"}, "--run needs a number in 0.001..36000, not '0'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      ParseKphostOptions(c.Args);
      // Reached only when the parser accepted the list. An exception of another type is not caught
      // below and makes gtest fail the test.
      ADD_FAILURE();
    } catch (const TUsageError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}
