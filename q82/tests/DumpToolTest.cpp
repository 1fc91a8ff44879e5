// SPDX-License-Identifier: MIT
// q82-dump walks a generated file through the shared library and prints JSON lines.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/RecordFileWriter.h"

using namespace q82test;

namespace {

// Runs the q82-dump binary through popen with stderr discarded and returns everything it printed.
// status receives pclose's result; if popen fails, the empty string is returned and status is left
// as the caller set it.
std::string run(const std::string& args, int* status) {
    std::string out;
    FILE* p = popen((std::string(Q82_DUMP_PATH) + " " + args + " 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    *status = pclose(p);
    return out;
}

TEST(Q82Dump, PrintsChosenAttributesOfEveryRecordAsJsonLines) {
    TempDir dir;
    RecordFile f;
    f.encoding = Encoding::Oem;
    f.attributes = {{"\xD6\xE2\xE5\xF2", 0, {str("\xEA\xF0\xE0\xF1\xED\xFB\xE9"), str("say \"hi\"\\")}},  // Цвет
                    {"Mass", 1, {num(0.25), num(-3)}}};
    f.records = {{{1, 2}, {4, 5}}, {{4, 6}}, {{1, 3}}};
    f.write(dir / "m.q8");

    int status = -1;
    // The attribute names are given in the form the output keys must use. ":num" asks for a number
    // value. An attribute that a record does not name prints as null.
    const std::string out = run("'" + (dir / "m.q8") + "' 'цвет' Mass:num", &status);
    EXPECT_EQ(status, 0);
    // Record 3 shows quotes and backslashes in a value escaped as JSON requires.
    EXPECT_EQ(out,
              "{\"record\":1,\"цвет\":\"красный\",\"Mass\":0.25}\n"
              "{\"record\":2,\"цвет\":null,\"Mass\":-3}\n"
              "{\"record\":3,\"цвет\":\"say \\\"hi\\\"\\\\\",\"Mass\":null}\n");
}

TEST(Q82Dump, ReportsUnreadableFilesAndBadArguments) {
    TempDir dir;
    int status = -1;
    EXPECT_EQ(run("'" + (dir / "missing") + "'", &status), "");
    EXPECT_NE(status, 0);
    // With no arguments at all, the tool must print nothing and exit non-zero.
    EXPECT_EQ(run("", &status), "");
    EXPECT_NE(status, 0);
    // An argument that is not valid UTF-8 must be rejected, with no output and a non-zero status.
    EXPECT_EQ(run("x '\xE2\x82\xAC\xE2\x82'", &status), "");  // malformed UTF-8 name
    EXPECT_NE(status, 0);
}

}  // namespace
