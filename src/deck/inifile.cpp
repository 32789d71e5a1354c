/*
 * Reads INI text into sections of lines kept verbatim, answers lookups through per-section maps,
 * and writes the lines back out. parse puts every line, with its trailing CR removed, into the
 * current section, starting with an unnamed section for lines before the first header. Only the
 * first index of each folded section name and key is recorded, so later duplicates stay in the
 * text but are never looked up. setValue edits or adds single lines and leaves all other lines as
 * read, and text rejoins everything with CR LF.
 */
#include "inifile.h"

#include "wholefile.h"

namespace galewright {

namespace {

// Only the bytes 'A' to 'Z' change; every other byte passes through untouched.
std::string fold(std::string_view text)
{
    std::string folded(text);
    for (auto& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

std::string_view trimIni(std::string_view text)
{
    // CR counts as a blank so that a name or value never keeps a stray CR that survived the line
    // split.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "[name]" (blanks allowed around) gives name; anything else is no header.
bool sectionName(std::string_view line, std::string_view& name)
{
    line = trimIni(line);
    if (line.empty() || line.front() != '[')
        return false;
    const auto close = line.find(']');
    // Example: "  [ Storm ]x" gives "Storm", and any text after ']' is ignored. "[abc" without ']'
    // gives "abc", and "[]" is still a header whose name is empty.
    name = trimIni(close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1));
    return true;
}

} // namespace

IniFile IniFile::parse(std::string_view text)
{
    IniFile ini;
    // After parse this unnamed section is always index 0, and it is never entered in
    // firstSection_, so no section lookup reaches it.
    ini.sections_.emplace_back(); // lines before the first section
    std::size_t start = 0;
    // A final line feed ends the loop without adding an extra empty entry.
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Cutting the CR makes CR LF and LF files parse alike, though text() later writes both
        // back with CR LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = end + 1;
        std::string_view name;
        if (sectionName(line, name)) {
            Section section;
            section.header = std::string(line);
            section.name = fold(name);
            // emplace keeps an existing mapping, so a repeated header starts a new Section whose
            // keys are stored but unreachable.
            ini.firstSection_.emplace(section.name, ini.sections_.size());
            ini.sections_.push_back(std::move(section));
            continue;
        }
        Entry entry;
        entry.line = std::string(line);
        // Any line holding '=' is a key line; lines without one are kept only so they can be
        // written back.
        const auto equals = line.find('=');
        if (equals != std::string_view::npos) {
            entry.isKey = true;
            entry.key = fold(trimIni(line.substr(0, equals)));
        }
        addEntry(ini.sections_.back(), std::move(entry));
    }
    return ini;
}

void IniFile::addEntry(Section& section, Entry entry)
{
    // emplace leaves the first index in place when a key repeats.
    if (entry.isKey)
        section.firstKey.emplace(entry.key, section.entries.size());
    section.entries.push_back(std::move(entry));
}

IniFile IniFile::load(const std::string& path) { return parse(readWholeFile(path)); }

const IniFile::Section* IniFile::findSection(std::string_view folded) const
{
    // The map is keyed by std::string, so the view is copied for the lookup.
    const auto found = firstSection_.find(std::string(folded));
    return found == firstSection_.end() ? nullptr : &sections_[found->second];
}

IniFile::Section* IniFile::findSection(std::string_view folded)
{
    const auto found = firstSection_.find(std::string(folded));
    return found == firstSection_.end() ? nullptr : &sections_[found->second];
}

std::string IniFile::value(std::string_view section, std::string_view key) const
{
    const Section* found = findSection(fold(trimIni(section)));
    if (!found)
        return {};
    const auto entry = found->firstKey.find(fold(trimIni(key)));
    if (entry == found->firstKey.end())
        return {};
    std::string_view line = found->entries[entry->second].line;
    // find('=') always succeeds here because only key lines are in firstKey. Example: 'Name = "a
    // b" ' yields a b.
    std::string_view value = trimIni(line.substr(line.find('=') + 1));
    // A lone '"' has size 1, so it keeps its quote.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // Example: a 12000-byte value comes back as its first 10239 bytes.
    if (value.size() > kMaxValueBytes)
        value = value.substr(0, kMaxValueBytes);
    return std::string(value);
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string sectionKey = fold(trimIni(section));
    const std::string foldedKey = fold(trimIni(key));
    // The line keeps the key's own case and the value exactly as passed, neither quoted nor
    // trimmed; value() applies its trimming and quote stripping on reading.
    std::string line = std::string(trimIni(key)) + "=" + std::string(value);
    Section* found = findSection(sectionKey);
    if (!found) {
        // An IniFile that was not made by parse has no sections yet, and this gives it the same
        // unnamed leading section that parse creates.
        if (sections_.empty())
            sections_.emplace_back();
        Section created;
        created.header = "[" + std::string(trimIni(section)) + "]";
        created.name = sectionKey;
        firstSection_.emplace(sectionKey, sections_.size());
        sections_.push_back(std::move(created));
        found = &sections_.back();
    }
    const auto entry = found->firstKey.find(foldedKey);
    if (entry != found->firstKey.end()) {
        found->entries[entry->second].line = std::move(line);
        return;
    }
    // New keys go after the section's last non-empty line.
    std::size_t at = found->entries.size();
    // Trailing lines that are blank after trimming stay after the new key. Example: entries "a=1",
    // "", "" put the new key at index 1.
    while (at > 0 && trimIni(found->entries[at - 1].line).empty())
        --at;
    Entry added{std::move(line), foldedKey, true};
    if (at == found->entries.size()) {
        addEntry(*found, std::move(added));
        return;
    }
    found->entries.insert(found->entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
    // The insertion shifts every later index, so the map is rebuilt; emplace again keeps the first
    // of repeated keys.
    found->firstKey.clear();
    for (std::size_t i = 0; i < found->entries.size(); ++i)
        if (found->entries[i].isKey)
            found->firstKey.emplace(found->entries[i].key, i);
}

std::string IniFile::text() const
{
    std::string out;
    for (const auto& section : sections_) {
        // Only the unnamed leading section has an empty header, since parsed headers start with
        // '[' and created ones are "[name]".
        if (!section.header.empty()) {
            out += section.header;
            out += "\r\n";
        }
        for (const auto& entry : section.entries) {
            out += entry.line;
            out += "\r\n";
        }
    }
    return out;
}

FileStatus IniFile::save(const std::string& path) const { return writeWholeFile(path, text()); }

std::string IniFile::readValue(const std::string& path, std::string_view section, std::string_view key)
{
    // Each call reads and parses the whole file again.
    return load(path).value(section, key);
}

} // namespace galewright
