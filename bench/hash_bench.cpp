// NAME_HASH against zlib's crc32 over short names and over a large block.
#include "core/hash.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

// Builds 256 names of exactly 16 characters: the 12-character prefix, three characters derived
// from i, and an X. The first and third of those encode i % 26 and i / 26, so no two names are
// equal; i = 255 gives PLAYER_HEAD_V5jX.
std::vector<std::string> MakeNames()
{
  std::vector<std::string> names;
  for (int i = 0; i < 256; ++i) {
    std::string s = "PLAYER_HEAD_";
    s += static_cast<char>('A' + i % 26);
    s += static_cast<char>('0' + i % 10);
    s += static_cast<char>('a' + i / 26);
    s += 'X';
    names.push_back(s.substr(0, 16));
  }
  return names;
}

const std::vector<std::string>& Names()
{
  // Built on the first call only; the benchmarks call this ahead of their timed loops, so the
  // build is not measured.
  static const std::vector<std::string> names = MakeNames();
  return names;
}

const std::string& Block()
{
  static const std::string block = [] {
    std::string s(1 << 20, ' ');
    // Bytes run from 33 ('!') to 122 ('z') and are never zero. Hash_Narrow gets a pointer without
    // a length, so a zero inside would cut the text short of the 1 MiB reported.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('!' + (i * 7919) % 90);
    return s;
  }();
  return block;
}

void BM_NameHash16(benchmark::State& state)
{
  const auto& names = Names();
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps i over the names and relies on there being 256 of them.
    benchmark::DoNotOptimize(Hash_Narrow(names[i & 255].c_str()));
    ++i;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 16);
}

void BM_NameHashWide16(benchmark::State& state)
{
  std::vector<std::u16string> wide;
  for (const auto& n : Names()) wide.emplace_back(n.begin(), n.end());
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Hash_Wide(wide[i & 255].c_str()));
    ++i;
  }
  // Counts 16 characters a name, not the 32 bytes they occupy as char16_t, so the rate compares
  // directly with the narrow run.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 16);
}

void BM_ZlibCrc16(benchmark::State& state)
{
  const auto& names = Names();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& n = names[i & 255];
    benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(n.data()), static_cast<uInt>(n.size())));
    ++i;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 16);
}

void BM_NameHash1MiB(benchmark::State& state)
{
  const std::string& block = Block();
  for (auto _ : state) benchmark::DoNotOptimize(Hash_Narrow(block.c_str()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}

void BM_Crc32OfBytes1MiB(benchmark::State& state)
{
  const std::string& block = Block();
  for (auto _ : state) benchmark::DoNotOptimize(Crc32_OfBytes(block.data(), 1u << 20));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}

void BM_ZlibCrc1MiB(benchmark::State& state)
{
  const std::string& block = Block();
  for (auto _ : state)
    benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(block.data()), 1u << 20));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}

}  // namespace

BENCHMARK(BM_NameHash16);
BENCHMARK(BM_NameHashWide16);
BENCHMARK(BM_ZlibCrc16);
BENCHMARK(BM_NameHash1MiB);
BENCHMARK(BM_Crc32OfBytes1MiB);
BENCHMARK(BM_ZlibCrc1MiB);
