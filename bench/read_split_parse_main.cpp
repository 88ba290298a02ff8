// The floor of `qta-cli dump` as a whole process: one fread, a memchr split and from_chars over
// the record named on the command line.
#include <cstdio>

#include "bench/support/read_split_parse.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::printf("%g\n", qta::bench::ReadSplitParse(argv[1]));
  return 0;
}
