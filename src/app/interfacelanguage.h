#pragma once

#include "language.h"

#include <QString>

#include <string>

namespace galewright {

// The language of the window's texts. Chinese, the language every text is
// written in, is the default whatever the system's locale; English is a
// translation compiled into the program, and the words the window shares
// with the command line come in both from the wording library.
class InterfaceLanguage {
public:
    // The user's choice, kept per user; Chinese when none was made.
    static Language stored();
    static void store(Language language);

    // Installs the translations of `language`, the program's and Qt's own
    // (for its dialogs); every widget then receives QEvent::LanguageChange.
    static void apply(Language language);
    static Language current();

    // The descriptions file of a language: "Method.set" stays "Method.set"
    // in Chinese and becomes "Method.en.set" in English.
    static std::string descriptionsFile(const std::string& chineseFile, Language language);
};

} // namespace galewright
