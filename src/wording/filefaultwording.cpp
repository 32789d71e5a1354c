/*
 * Words the faults of reading or writing a deck's file, and what a load had to leave out, by
 * picking the Chinese or English text of a fixed pair. reason() turns one FileStatus into a phrase
 * and prefers the system's message when the status has a code. losses() builds up to two phrases
 * from a DeckLoadResult, with their counts placed by fillTemplate.
 */
#include "filefaultwording.h"

#include "filltemplate.h"

namespace galewright {

namespace {

struct Words {
    const char* chinese;
    const char* english;

    // Any language other than Chinese gets the English text.
    const char* in(Language language) const { return language == Language::Chinese ? chinese : english; }
};

const Words kIsDirectory{"这是一个文件夹", "is a directory"};
const Words kNotRegularFile{"这不是普通文件", "not a regular file"};
const Words kNotFound{"文件不存在", "no such file"};
const Words kPermissionDenied{"没有权限", "permission denied"};
const Words kDiskFull{"磁盘已满", "no space left on the disk"};
const Words kFailed{"操作失败", "failed"};

// The subject of a sentence a program ends with what became of the loss, in
// the singular whatever the counts ("... was not checked").
const Words kZeroByte{"第%1字节（从0数起）是零字节，其后的%2字节",
                      "a zero byte at offset %1 (counted from 0) ends the text: what follows it (%2 bytes)"};
const Words kExtraFields{"有%1行的字段多于45个（第一行是文件的第%2行），第45个以后的字段",
                         "%1 lines hold text after field 45 (the first is line %2 of the file): what stands there"};
const Words kExtraFieldsOne{"有%1行的字段多于45个（第一行是文件的第%2行），第45个以后的字段",
                            "%1 line holds text after field 45 (line %2 of the file): what stands there"};

} // namespace

std::string FileFaultWording::reason(const FileStatus& status, Language language)
{
    // A folder and a device get the table's words even when the system gave a code, which is why
    // they are checked before the system message.
    switch (status.fault) {
    case FileFault::kNone: return {};
    case FileFault::kIsDirectory: return kIsDirectory.in(language);
    case FileFault::kNotRegularFile: return kNotRegularFile.in(language);
    default: break;
    }
    // Any other fault with a non-zero system code takes the system's wording, in the system's
    // language, whatever language was asked for.
    if (status.systemCode != 0)
        return systemErrorText(status.systemCode);
    switch (status.fault) {
    case FileFault::kNotFound: return kNotFound.in(language);
    case FileFault::kPermissionDenied: return kPermissionDenied.in(language);
    case FileFault::kDiskFull: return kDiskFull.in(language);
    default: return kFailed.in(language);
    }
}

std::vector<std::string> FileFaultWording::losses(const DeckLoadResult& loaded, Language language)
{
    std::vector<std::string> losses;
    // The zero-byte phrase comes first, then the extra-fields one.
    if (loaded.zeroByteOffset) {
        const std::string arguments[] = {std::to_string(*loaded.zeroByteOffset),
                                         std::to_string(loaded.bytesAfterZeroByte)};
        losses.push_back(fillTemplate(kZeroByte.in(language), arguments));
    }
    if (loaded.linesWithExtraFields > 0) {
        const std::string arguments[] = {std::to_string(loaded.linesWithExtraFields),
                                         std::to_string(loaded.firstLineWithExtraFields)};
        const Words& words = loaded.linesWithExtraFields == 1 ? kExtraFieldsOne : kExtraFields;
        losses.push_back(fillTemplate(words.in(language), arguments));
    }
    return losses;
}

} // namespace galewright
