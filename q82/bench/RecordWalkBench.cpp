// SPDX-License-Identifier: MIT
// Walks a record file of 100 000 records with 10 attributes through the
// exported ReadNextRecord, one call per record, each call opening the file.
// Reports records per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "q82.h"
#include "support/RecordFileWriter.h"

namespace {

// One walk reads all 100000 records; each of the 10 attributes offers 20 values.
constexpr int kRecords = 100000;
constexpr int kAttributes = 10;
constexpr int kValues = 20;

// Built once per process, on first use, in a temporary folder kept for the process's lifetime;
// every benchmark iteration reads the same file.
const std::string& sample_file() {
    static q82test::TempDir dir;
    static const std::string path = [] {
        q82test::RecordFile f;
        for (int a = 0; a < kAttributes; ++a) {
            q82test::Attribute attr{"Attr" + std::to_string(a), static_cast<uint8_t>(a % 2), {}, "comment"};
            // Even attributes hold strings and odd ones numbers, matching the types 0 and 1 that
            // the walk asks for.
            for (int v = 0; v < kValues; ++v)
                attr.values.push_back(a % 2 ? q82test::num(a * 100.0 + v)
                                            : q82test::str("value " + std::to_string(a) + "/" + std::to_string(v)));
            f.attributes.push_back(attr);
        }
        for (int r = 0; r < kRecords; ++r) {
            q82test::Record rec;
            // Every record sets every attribute; attribute a of record r takes value (r + a) % 20,
            // e.g. record 3, attribute 2 takes value 5.
            for (int a = 0; a < kAttributes; ++a)
                rec.emplace_back(f.def_no(a), f.value_no(a, static_cast<size_t>((r + a) % kValues)));
            f.records.push_back(rec);
        }
        std::string p = dir / "bench.q8";
        f.write(p);
        return p;
    }();
    return path;
}

void BM_WalkAllRecords(benchmark::State& state) {
    const std::string& path = sample_file();
    // Each string slot holds 64 bytes for a length limit of 63, because ReadNextRecord writes a
    // terminator after up to that many characters.
    std::vector<std::string> names, strs(kAttributes, std::string(64, '\0'));
    std::vector<char*> name_ptrs, str_ptrs;
    std::vector<int16_t> types, lens(kAttributes, 63), items(kAttributes);
    std::vector<double> nums(kAttributes);
    for (int a = 0; a < kAttributes; ++a) {
        // The lower-case names still find the file's "Attr" attributes, since names compare
        // without regard to case.
        names.push_back("attr" + std::to_string(a));
        types.push_back(static_cast<int16_t>(a % 2));
    }
    for (int a = 0; a < kAttributes; ++a) {
        name_ptrs.push_back(names[a].data());
        str_ptrs.push_back(strs[a].data());
    }
    int64_t records = 0;
    for (auto _ : state) {
        // Each iteration starts a fresh walk with maxrlen and all walk state at 0, so it reads
        // again from the first record.
        int16_t maxrlen = 0, oem = 0, ver = 0;
        int32_t attr_seek = 0, record_seek = 0;
        int n = 0;
        while (ReadNextRecord(path.c_str(), &maxrlen, &oem, &ver, &attr_seek, &record_seek, kAttributes,
                              name_ptrs.data(), types.data(), lens.data(), str_ptrs.data(), nums.data(), items.data()))
            ++n;
        // A walk that returns fewer records than were written marks the run as failed instead of
        // reporting a faster rate.
        if (n != kRecords) state.SkipWithError("walk ended early");
        records += n;
    }
    state.counters["records_per_second"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    // The inverted rate turns records per second into seconds per record, that is, per
    // ReadNextRecord call.
    state.counters["seconds_per_call"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}
// Wall-clock time is measured because each call opens and reads the file.
BENCHMARK(BM_WalkAllRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
