#include "settingsfolders.h"

#include "settingsdirectory.h"

#include <utility>

namespace galewright {

SettingsFolders::SettingsFolders(std::string shared, std::string user)
    : shared_(std::move(shared)), user_(std::move(user))
{
}

std::string SettingsFolders::sharedPath(std::string_view name) const { return joinPath(shared_, name); }

bool SettingsFolders::writesToUser() const { return !user_.empty() && !isWritableDirectory(shared_); }

std::string SettingsFolders::read(std::string_view name) const
{
    if (writesToUser())
        if (auto bytes = tryReadWholeFile(joinPath(user_, name)))
            return std::move(*bytes);
    return readWholeFile(sharedPath(name));
}

FileStatus SettingsFolders::write(std::string_view name, std::string_view bytes) const
{
    if (!writesToUser())
        return replaceFileBytes(sharedPath(name), bytes);
    // Where the user's folder cannot be made either, the reason given is
    // the one of the folder beside the executable, which the message names.
    if (!makeDirectories(user_))
        return replaceFileBytes(sharedPath(name), bytes);
    return replaceFileBytes(joinPath(user_, name), bytes);
}

} // namespace galewright
