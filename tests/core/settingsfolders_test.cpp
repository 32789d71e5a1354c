// Width.set and Maps.ini beside the executable or, where that folder is not
// writable (a program installed for the whole system), in the user's own
// settings folder.

#include "columnconfig.h"
#include "settingsdirectory.h"
#include "settingsfolders.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace galewright;
using namespace galewright::test;

namespace {

struct Folders {
    ScratchDir scratch;
    std::filesystem::path shared = scratch.path() / "lib" / "galewright";
    // Two levels missing, as ~/.config/Galewright on a fresh account.
    std::filesystem::path user = scratch.path() / "home" / ".config" / "Galewright";
    SettingsFolders folders{shared.string(), user.string()};

    Folders()
    {
        std::filesystem::create_directories(shared);
        writeFile(shared / "Width.set", "60,80");
    }
};

#ifndef _WIN32
// Every write bit taken off for as long as it lives: not writable by the
// program's rule, the superuser included.
class ReadOnly {
public:
    explicit ReadOnly(const std::filesystem::path& folder) : folder_(folder) { ::chmod(folder_.c_str(), 0555); }
    ~ReadOnly() { ::chmod(folder_.c_str(), 0755); }

private:
    std::filesystem::path folder_;
};
#endif

} // namespace

TEST(SettingsFolders, WritableFolderBesideTheExecutableIsTheOnlyOneUsed)
{
    Folders f;
    EXPECT_FALSE(f.folders.writesToUser());
    ASSERT_TRUE(f.folders.write("Width.set", "1,2").ok());
    EXPECT_EQ(readFile(f.shared / "Width.set"), "1,2");
    EXPECT_FALSE(std::filesystem::exists(f.user));

    // A copy the user has from elsewhere does not hide the shared file.
    std::filesystem::create_directories(f.user);
    writeFile(f.user / "Width.set", "9,9");
    EXPECT_EQ(f.folders.read("Width.set"), "1,2");
}

TEST(SettingsFolders, MadeDirectoriesAreWritable)
{
    ScratchDir scratch;
    const std::string deep = (scratch.path() / "a" / "b" / "c").string();
    EXPECT_FALSE(isWritableDirectory(deep));
    ASSERT_TRUE(makeDirectories(deep));
    EXPECT_TRUE(isWritableDirectory(deep));
    EXPECT_TRUE(makeDirectories(deep)); // already there
    const std::string file = scratch.file("file");
    writeFile(file, "");
    EXPECT_FALSE(isWritableDirectory(file));
    EXPECT_FALSE(makeDirectories(file));
    EXPECT_FALSE(isWritableDirectory(""));
}

#ifndef _WIN32

TEST(SettingsFolders, ReadOnlyFolderSendsWritesToTheUsersFolderAndReadsThemBack)
{
    Folders f;
    ReadOnly readOnly(f.shared);
    EXPECT_FALSE(isWritableDirectory(f.shared.string()));
    EXPECT_TRUE(f.folders.writesToUser());
    // No copy of the user's yet: the shared file.
    EXPECT_EQ(f.folders.read("Width.set"), "60,80");

    ASSERT_TRUE(f.folders.write("Width.set", "1,2").ok());
    EXPECT_EQ(readFile(f.user / "Width.set"), "1,2");
    EXPECT_EQ(readFile(f.shared / "Width.set"), "60,80");
    EXPECT_EQ(f.folders.read("Width.set"), "1,2");
    // The folder is the user's alone.
    struct stat info {};
    ASSERT_EQ(::stat(f.user.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A file the user has no copy of is still read beside the executable.
    writeFile(f.shared / "Maps.ini", "[Select]\r\n0=-1\r\n");
    EXPECT_EQ(f.folders.read("Maps.ini"), "[Select]\r\n0=-1\r\n");
}

TEST(SettingsFolders, ColumnWidthsSaveWhereverTheProgramIsInstalled)
{
    struct Case {
        const char* name;
        bool withUserFolder;
        bool userFolderBlocked; // a file where the user's folder would be
        bool saved;
        const char* readBack;
    };
    const Case cases[] = {
        {"user's folder made and used", true, false, true, "7,8"},
        {"no user's folder: fails as before", false, false, false, "60,80"},
        {"user's folder cannot be made", true, true, false, "60,80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        if (c.userFolderBlocked) {
            std::filesystem::create_directories(f.user.parent_path());
            writeFile(f.user, "");
        }
        ReadOnly readOnly(f.shared);
        ColumnConfig config(f.shared.string(), c.withUserFolder ? f.user.string() : std::string());
        EXPECT_EQ(config.saveColumnWidths({7, 8}).ok(), c.saved);
        ColumnConfig next(f.shared.string(), c.withUserFolder ? f.user.string() : std::string());
        next.readColumnSettings();
        EXPECT_EQ(ColumnConfig::columnWidthsText(next.columnWidths()), c.readBack);
        EXPECT_EQ(readFile(f.shared / "Width.set"), "60,80");
    }
}

TEST(SettingsFolders, UsersFolderFollowsXdgConfigHome)
{
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto config = saved("XDG_CONFIG_HOME");
    const auto home = saved("HOME");
    struct Case {
        const char* xdgConfigHome; // nullptr: unset
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/config", "/home/u", "/x/config/Galewright"},
        {"/x/config/", "/home/u", "/x/config/Galewright"},
        {nullptr, "/home/u", "/home/u/.config/Galewright"},
        {"", "/home/u", "/home/u/.config/Galewright"},
        {"relative/config", "/home/u", "/home/u/.config/Galewright"}, // relative: ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgConfigHome ? c.xdgConfigHome : "(unset)");
        if (c.xdgConfigHome)
            ::setenv("XDG_CONFIG_HOME", c.xdgConfigHome, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(userSettingsDirectory(), c.expected);
    }
    for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", config}, std::pair{"HOME", home}})
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
}

#endif
