// libFuzzer target; see FuzzEntries.h for what it promises.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  return fuzzRunConfiguration(data, size);
}
