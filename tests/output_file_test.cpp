// The buffered output and the file that replaces another only when it is
// whole, in-process, on real files in a folder of the test's own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#ifndef _WIN32
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "output_buffer.hpp"
#include "output_file.hpp"
#include "run_program.hpp"
#include "test_folder.hpp"

namespace {

namespace fs = std::filesystem;
using lich::OutputBuffer;
using lich::ReplacementFile;

// Gives each test a folder of its own and helpers that take bare file names, resolved against
// folder_. Comparing names() with an exact list also reveals a temporary file that a run left
// behind.
class OutputFile : public testing::Test {
protected:
    void SetUp() override { folder_ = lichtest::freshTestFolder("lich-output-"); }
    void TearDown() override {
        // The error_code overloads do not throw, so a failed cleanup does not fail the test. The
        // owner's rights come back first because a folder its owner cannot write to cannot be
        // emptied.
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // Writes `text` through a ReplacementFile for `name`, committed or not.
    bool writeThrough(const std::string& name, const std::string& text, bool commit) const {
        ReplacementFile file;
        if (!file.open(path(name).c_str(), true)) {
            return false;
        }
        auto buffer = std::make_unique<OutputBuffer>(file.descriptor());
        buffer->write(text);
        // write() gives no result here, so a failed write has to show up at flush(). The commit
        // comes only after a successful flush, since bytes still in the buffer would be absent
        // from the file.
        if (!buffer->flush()) {
            file.abandon();
            return false;
        }
        // True here means that the text was written and then dropped as asked, not that the file
        // exists under its name.
        if (!commit) {
            file.abandon();
            return true;
        }
        return file.commit();
    }

    fs::path folder_;
};

void writeFile(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as given. The stream is a temporary, so it is flushed and closed
    // at the end of this statement.
    std::ofstream(path, std::ios::binary) << text;
}

TEST_F(OutputFile, WritesANewFileWhole) {
    // More than the buffer holds, in pieces large and small.
    std::string text;
    for (int piece = 0; piece < 5000; ++piece) {
        // Each piece is 14 + piece % 97 + 2 bytes, so from 16 to 112. All 5000 make 318834 bytes,
        // and the tail below brings the text to 518834, handed over in a single write().
        text += "BEGIN:VEVENT\r\n" + std::string(static_cast<std::size_t>(piece % 97), 'x') + "\r\n";
    }
    text += std::string(200000, 'y');
    ASSERT_TRUE(writeThrough("new.ics", text, true));
    EXPECT_EQ(lichtest::readFile(path("new.ics")), text);
    EXPECT_EQ(names(), std::vector<std::string>{"new.ics"});
}

// Pieces put straight into the buffer's room, each followed by one
// written; returns all of it, as the file must hold it.
std::string fillThroughRoom(OutputBuffer& buffer) {
    std::string all;
    for (int piece = 0; piece < 3000; ++piece) {
        const std::string text =
            "piece " + std::to_string(piece) + std::string(static_cast<std::size_t>(piece % 300), '.');
        // Asks for the largest reservation each time but commits only what was used, at most 309
        // bytes: piece 2999 has 6 + 4 + 299.
        char* room = buffer.reserve(OutputBuffer::reservableBytes);
        if (room == nullptr) {
            // Cannot match the file, which is then empty or starts with "piece 0", so the caller's
            // comparison fails.
            return "no room";
        }
        text.copy(room, text.size());
        buffer.commit(text.size());
        buffer.write("|");
        all += text + "|";
    }
    return all;
}

// What a writer puts straight into the buffer's room arrives in order
// with what it writes, across many flushes.
TEST_F(OutputFile, TakesBytesWrittenIntoItsRoom) {
    ReplacementFile file;
    ASSERT_TRUE(file.open(path("room.ics").c_str(), true));
    auto buffer = std::make_unique<OutputBuffer>(file.descriptor());
    const std::string expected = fillThroughRoom(*buffer);
    // One byte over the limit is refused, and the refusal must leave the bytes already taken
    // untouched, as the comparison below checks.
    EXPECT_EQ(buffer->reserve(OutputBuffer::reservableBytes + 1), nullptr);
    ASSERT_TRUE(buffer->flush());
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(lichtest::readFile(path("room.ics")), expected);
}

TEST_F(OutputFile, ReplacesAnOldFileOnlyWhenCommitted) {
    writeFile(path("old.ics"), "the old calendar");
    ASSERT_TRUE(writeThrough("old.ics", "half a calend", false));
    EXPECT_EQ(lichtest::readFile(path("old.ics")), "the old calendar");
    EXPECT_EQ(names(), std::vector<std::string>{"old.ics"}) << "the temporary file is left behind";
    ASSERT_TRUE(writeThrough("old.ics", "the new calendar", true));
    EXPECT_EQ(lichtest::readFile(path("old.ics")), "the new calendar");
    EXPECT_EQ(names(), std::vector<std::string>{"old.ics"});
}

TEST_F(OutputFile, CreatesNothingWhereItCannotWrite) {
    EXPECT_FALSE(writeThrough("no-such-folder/out.ics", "x", true));
    EXPECT_TRUE(names().empty());
    fs::create_directory(folder_ / "a-folder");
    EXPECT_FALSE(writeThrough("a-folder", "x", true));
    EXPECT_EQ(names(), std::vector<std::string>{"a-folder"});
    // The folder's path comes in front of this name, so the whole path is longer than
    // maxPathBytes.
    EXPECT_FALSE(writeThrough(std::string(lich::maxPathBytes, 'n'), "x", true));
}

#ifndef _WIN32

mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    // Drops the file type and keeps the permission bits with setuid, setgid and sticky.
    return status.st_mode & 07777;
}

TEST_F(OutputFile, GivesANewFileTheModeOfTheUmask) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}, mode_t{0}}) {
        // The umask belongs to the whole process, so it is put back before the mode is checked.
        // The write is tested with EXPECT because a failing ASSERT would return with the changed
        // mask still set.
        const mode_t before = umask(mask);
        const std::string name = "new-" + std::to_string(mask) + ".ics";
        EXPECT_TRUE(writeThrough(name, "x", true));
        umask(before);
        EXPECT_EQ(modeOf(path(name)), 0666 & ~mask) << "umask " << std::oct << mask;
    }
}

TEST_F(OutputFile, KeepsTheModeOfTheFileItReplaces) {
    // The set-group-ID and sticky bits too.
    for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0600}, mode_t{0664}, mode_t{02640},
                              mode_t{01644}, mode_t{03600}}) {
        const std::string name = "kept-" + std::to_string(mode) + ".ics";
        writeFile(path(name), "old");
        ASSERT_EQ(chmod(path(name).c_str(), mode), 0);
        EXPECT_TRUE(writeThrough(name, "new", true));
        EXPECT_EQ(modeOf(path(name)), mode) << std::oct << mode;
        EXPECT_EQ(lichtest::readFile(path(name)), "new");
    }
}

TEST_F(OutputFile, ReplacesTheFileALinkPointsTo) {
    writeFile(path("real.ics"), "old");
    fs::create_symlink("real.ics", folder_ / "link.ics");
    EXPECT_TRUE(writeThrough("link.ics", "new", true));
    // Renaming over the link's own name would have put a regular file in its place.
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.ics"));
    EXPECT_EQ(lichtest::readFile(path("real.ics")), "new");
    EXPECT_EQ(names(), (std::vector<std::string>{"link.ics", "real.ics"}));
    // A link to nothing is refused, and nothing is made for it.
    fs::create_symlink("nowhere.ics", folder_ / "dangling.ics");
    EXPECT_FALSE(writeThrough("dangling.ics", "x", true));
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling.ics", "link.ics", "real.ics"}));
}

// A final rename that fails, onto a folder that is not empty, leaves that
// folder as it was and nothing beside it.
TEST_F(OutputFile, LeavesNothingWhenTheFinalRenameFails) {
    ReplacementFile file;
    ASSERT_TRUE(file.open(path("lich.ics").c_str(), true));
    ASSERT_TRUE(OutputBuffer(file.descriptor()).flush());
    fs::create_directories(folder_ / "lich.ics" / "inside");
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(file.error() == ENOTEMPTY || file.error() == EEXIST || file.error() == EISDIR)
        << file.error();
    EXPECT_EQ(names(), std::vector<std::string>{"lich.ics"});
    EXPECT_TRUE(fs::is_directory(folder_ / "lich.ics" / "inside"));
}

// The data reaches the disk before the file takes the target's name. The
// C library's fsync is interposed below: it notes each file it syncs, and
// whether the target's name was that file's already.
struct Synced {
    ino_t file;
    bool alreadyInPlace;
};
std::vector<Synced>* syncedFiles = nullptr;
const char* syncTarget = nullptr;

TEST_F(OutputFile, SyncsTheDataBeforeTheRename) {
    writeFile(path("old.ics"), "the old calendar");
    std::vector<Synced> synced;
    syncedFiles = &synced;
    const std::string target = path("old.ics");
    syncTarget = target.c_str();
    const bool written = writeThrough("old.ics", "the new calendar", true);
    syncedFiles = nullptr;
    ASSERT_TRUE(written);
    struct stat replaced {};
    ASSERT_EQ(stat(target.c_str(), &replaced), 0);
    ASSERT_EQ(synced.size(), 1U) << "no fsync, or more than one";
    EXPECT_EQ(synced[0].file, replaced.st_ino) << "another file synced";
    EXPECT_FALSE(synced[0].alreadyInPlace) << "synced after the rename";
}

// A device is written in place, as the shell's ">" writes it: /dev/null
// takes everything, /dev/full fails, and neither is replaced.
TEST(OutputDevice, IsWrittenInPlace) {
    {
        ReplacementFile file;
        ASSERT_TRUE(file.open("/dev/null", true));
        OutputBuffer buffer(file.descriptor());
        buffer.write("x");
        EXPECT_TRUE(buffer.flush());
        EXPECT_TRUE(file.commit());
    }
    ReplacementFile file;
    ASSERT_TRUE(file.open("/dev/full", true));
    auto buffer = std::make_unique<OutputBuffer>(file.descriptor());
    buffer->write("x");
    // /dev/full fails writes with ENOSPC, and failed() must still report it after the flush.
    EXPECT_FALSE(buffer->flush());
    EXPECT_TRUE(buffer->failed());
    file.abandon();
    struct stat status {};
    ASSERT_EQ(stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

#endif

} // namespace

#ifndef _WIN32
// fsync for SyncsTheDataBeforeTheRename: the system call itself, noted while
// that test watches. Defined in the test program, it takes the place of the
// C library's for every caller within it, ReplacementFile included.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int fsync(int descriptor) {
    if (syncedFiles != nullptr) {
        struct stat synced {};
        struct stat target {};
        (void)fstat(descriptor, &synced);
        const bool inPlace = stat(syncTarget, &target) == 0 && target.st_ino == synced.st_ino;
        syncedFiles->push_back({synced.st_ino, inPlace});
    }
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}
#endif
