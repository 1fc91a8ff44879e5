// SPDX-License-Identifier: MIT
// The buffered file: window edges, lazy write-back and seeks, checked against
// the file's bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "support/RecordFileWriter.h"

extern "C" {
#include "BUFDAT32.h"
}

using q82test::read_file;
using q82test::TempDir;
using q82test::write_file;

namespace {

// The same seed always gives the same bytes, so expected data can be regenerated; the random test
// seeds its writes with the step number.
std::string pattern(size_t n, unsigned seed = 1) {
    std::string s(n, '\0');
    std::mt19937 rng(seed);
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// Measures the file on disk, not len_file, so it shows what was actually written back; it gives -1
// when stat fails.
off_t size_on_disk(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Opens on construction and closes on scope exit, so each loop case gets a fresh window and
// buffered writes reach the file at destruction.
struct Open {
    BUFFER_DAT bd{};
    explicit Open(const std::string& path, BUFTYPE mode = BUF_OLD) { EXPECT_EQ(init_buf(&bd, path.c_str(), mode), 1); }
    ~Open() { close_buf(&bd); }
};

TEST(BufferedFile, ReadsExactlyToTheEndAndNotOneBytePast) {
    TempDir dir;
    const std::string data = pattern(20000);
    write_file(dir / "f", data);
    // (bytes read first, then a second read, and whether that second read succeeds)
    struct Case {
        uint32_t first, second;
        bool ok;
    };
    // The cases sit around the 20000-byte end and the 8192-byte window: 19999+1 ends exactly at
    // the end and 19999+2 passes it by one, 8192+11808 starts at the window edge, and 8191+11810
    // ends one byte past the end.
    for (Case c : {Case{20000, 1, false}, Case{19999, 1, true}, Case{19999, 2, false}, Case{8192, 11808, true},
                   Case{8191, 11810, false}, Case{1, 19999, true}}) {
        SCOPED_TRACE(testing::Message() << c.first << "+" << c.second);
        Open f(dir / "f");
        std::string got(c.first + c.second, '\0');
        ASSERT_EQ(load_data(&f.bd, c.first, got.data()), c.first);
        // A short read returns 0, not the count delivered, so bytes are compared only in the ok
        // cases.
        EXPECT_EQ(load_data(&f.bd, c.second, got.data() + c.first), c.ok ? c.second : 0u);
        if (c.ok) {
            EXPECT_EQ(got, data.substr(0, got.size()));
        }
    }
}

TEST(BufferedFile, ZeroLengthReadReportsNothingDelivered) {
    TempDir dir;
    write_file(dir / "f", "abc");
    Open f(dir / "f");
    // load_data reports 0 for a zero length, while load_exact counts it as success.
    EXPECT_EQ(load_data(&f.bd, 0, nullptr), 0u);
    EXPECT_EQ(load_exact(&f.bd, 0, nullptr), 1);
}

TEST(BufferedFile, NoReadFlagMovesOverBytesWithoutCopyingThem) {
    TempDir dir;
    const std::string data = pattern(9000);
    write_file(dir / "f", data);
    Open f(dir / "f");
    EXPECT_EQ(f.bd.flg_no_read, 0);
    EXPECT_EQ(f.bd.flg_mess_eof, 0);
    EXPECT_EQ(f.bd.cur_line, 0);
    // The flag is set directly on the struct, and with it load_data advances the offset yet leaves
    // out untouched.
    f.bd.flg_no_read = 1;
    std::string out(100, 'X');
    for (int32_t at : {0, 8150}) {  // inside the window, and across its end
        SCOPED_TRACE(at);
        ASSERT_EQ(seek_buf(&f.bd, at), 1);
        ASSERT_EQ(load_data(&f.bd, 100, out.data()), 100u);
        EXPECT_EQ(out, std::string(100, 'X'));
        EXPECT_EQ(get_buf_offset(&f.bd), at + 100);
    }
    f.bd.flg_no_read = 0;
    char c;
    ASSERT_EQ(load_data(&f.bd, 1, &c), 1u);
    // After the second skip the offset is 8150+100 = 8250, so this read shows the skips really
    // moved over the file's bytes.
    EXPECT_EQ(c, data[8250]);
}

TEST(BufferedFile, SeekToTheByteAfterTheWindowKeepsIt) {
    TempDir dir;
    const std::string data = pattern(20000);
    write_file(dir / "f", data);
    Open f(dir / "f");
    char c;
    ASSERT_EQ(load_data(&f.bd, 1, &c), 1u);
    ASSERT_EQ(f.bd.len_buf, 8192u);
    // 8192 is one past the window's last byte, so the window is kept and the next read carries on
    // from there.
    ASSERT_EQ(seek_buf(&f.bd, 8192), 1);
    EXPECT_EQ(f.bd.p_beg, 0);
    EXPECT_EQ(f.bd.len_buf, 8192u);
    EXPECT_EQ(get_buf_offset(&f.bd), 8192);
    ASSERT_EQ(load_data(&f.bd, 1, &c), 1u);
    EXPECT_EQ(c, data[8192]);

    // 16385 lies more than one byte past the window, so the window is dropped and restarted at
    // that offset.
    ASSERT_EQ(seek_buf(&f.bd, 8193 + 8192), 1);  // outside: the window empties
    EXPECT_EQ(f.bd.p_beg, 8193 + 8192);
    EXPECT_EQ(f.bd.len_buf, 0u);
}

TEST(BufferedFile, LongWriteStoresFullWindowsAndKeepsTheRestUntilClose) {
    TempDir dir;
    const std::string data = pattern(10000);
    BUFFER_DAT bd{};
    ASSERT_EQ(init_buf(&bd, (dir / "f").c_str(), BUF_NEW), 1);
    // Of 10000 bytes, one full 8192-byte window is written back at once, and the remaining 1808
    // wait in the window at offset 8192 until close.
    ASSERT_EQ(story_data(&bd, 10000, data.data()), 1);
    EXPECT_EQ(size_on_disk(dir / "f"), 8192);
    EXPECT_EQ(bd.p_beg, 8192);
    EXPECT_EQ(bd.len_buf, 1808u);
    EXPECT_EQ(bd.len_file, 10000);
    ASSERT_EQ(close_buf(&bd), 1);
    EXPECT_EQ(bd.handle, -1);
    EXPECT_EQ(read_file(dir / "f"), data);
}

TEST(BufferedFile, SeekMinusOneGoesToTheRecordedEnd) {
    TempDir dir;
    write_file(dir / "f", pattern(9000));
    Open f(dir / "f");
    ASSERT_EQ(seek_buf(&f.bd, -1), 1);
    EXPECT_EQ(get_buf_offset(&f.bd), 9000);
    // Writing five bytes at the end raises len_file to 9005, which the next seek to -1 uses.
    ASSERT_EQ(story_data(&f.bd, 5, "tail!"), 1);  // writes move the recorded end
    ASSERT_EQ(seek_buf(&f.bd, 0), 1);
    ASSERT_EQ(seek_buf(&f.bd, -1), 1);
    EXPECT_EQ(get_buf_offset(&f.bd), 9005);
    // Only -1 is special, and other negative offsets fail.
    EXPECT_EQ(seek_buf(&f.bd, -2), 0);
}

TEST(BufferedFile, RefusesWhatIsNotAnExistingRegularFile) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    BUFFER_DAT bd{};
    // A missing path, a directory and a FIFO are each refused, and the struct is left closed with
    // no buffer.
    for (const std::string& name : {dir / "missing", dir.path(), dir / "fifo"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(init_buf(&bd, name.c_str(), BUF_OLD), 0);
        EXPECT_EQ(bd.handle, -1);
        EXPECT_EQ(bd.buf, nullptr);
    }
}

// Random seeks, reads and writes against an in-memory copy of the file.
TEST(BufferedFile, MixedReadsWritesAndSeeksMatchAPlainCopy) {
    TempDir dir;
    std::string model = pattern(30000, 7);
    write_file(dir / "f", model);
    std::mt19937 rng(42);
    {
        Open f(dir / "f");
        for (int step = 0; step < 2000; ++step) {
            // Offsets may equal the model's size, so writes that append at the end are covered.
            auto at = static_cast<int32_t>(rng() % (model.size() + 1));
            // One operation in three is long, up to 20000 bytes, so it spans several windows; the
            // rest are small and fall within or across a window edge.
            auto len = static_cast<uint32_t>(rng() % 3 == 0 ? rng() % 20000 : rng() % 64);
            ASSERT_EQ(seek_buf(&f.bd, at), 1);
            if (rng() % 2) {
                std::string got(len, '\0');
                // A read must deliver only when it ends inside the model, and a zero-length read
                // returns 0 as well.
                bool fits = at + len <= model.size();
                ASSERT_EQ(load_data(&f.bd, len, got.data()), fits && len ? len : 0u) << step;
                if (fits) {
                    ASSERT_EQ(got, model.substr(at, len)) << step;
                }
            } else {
                std::string bytes = pattern(len, static_cast<unsigned>(step));
                ASSERT_EQ(story_data(&f.bd, len, bytes.data()), 1);
                // A write past the end grows the model first, matching how the file grows.
                if (at + len > model.size()) model.resize(at + len);
                model.replace(at, len, bytes);
                ASSERT_EQ(f.bd.len_file, static_cast<int32_t>(model.size()));
            }
        }
    }
    // The Open scope has ended, so close_buf has written back any bytes still waiting in the
    // window.
    EXPECT_EQ(read_file(dir / "f"), model);
}

}  // namespace
