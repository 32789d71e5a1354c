#pragma once

#include "wholefile.h"

#include <string>
#include <string_view>

namespace galewright {

// Where the settings files that the programs write back (Width.set,
// Maps.ini) are read and written. They live beside the executable, shared
// by every user; a program installed for the whole system cannot write
// there, so each user then keeps a copy in their own settings folder, which
// is read before the shared file. Where the shared folder is writable the
// user's folder is not looked at: a copy left there by another installation
// must not hide what a save put beside the executable.
class SettingsFolders {
public:
    SettingsFolders() = default;
    // An empty user folder keeps every file beside the executable.
    SettingsFolders(std::string shared, std::string user);

    const std::string& shared() const { return shared_; }
    const std::string& user() const { return user_; }
    std::string sharedPath(std::string_view name) const;

    // Whether the files are written to the user's folder rather than beside
    // the executable (asked anew each time: permissions change).
    bool writesToUser() const;
    // The file's bytes: the user's copy where writes go there and it can be
    // read, else the shared one; nothing read gives the empty text.
    std::string read(std::string_view name) const;
    // Replaces the file where writes go, making the user's folder first when
    // it is missing.
    FileStatus write(std::string_view name, std::string_view bytes) const;

private:
    std::string shared_;
    std::string user_;
};

} // namespace galewright
