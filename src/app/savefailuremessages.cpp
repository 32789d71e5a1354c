/*
 * Turns a file fault into the wording of the boxes shown when a deck or the column widths cannot
 * be written. Both message builders pass through reason, which words the known faults itself and
 * hands other system errors to FileFaultWording in the current interface language.
 */
#include "savefailuremessages.h"

#include "filefaultwording.h"
#include "interfacelanguage.h"
#include "pathtext.h"

namespace galewright {

QString SaveFailureMessages::reason(const FileStatus& status)
{
    switch (status.fault) {
    // kNone has no words of its own and falls through to the general clause at the end.
    case FileFault::kNone:
        break;
    case FileFault::kNotFound:
        return tr("文件夹不存在");
    case FileFault::kIsDirectory:
        return tr("这是一个文件夹");
    case FileFault::kNotRegularFile:
        return tr("这不是普通文件");
    case FileFault::kPermissionDenied:
        return tr("没有写入权限");
    case FileFault::kReadOnly:
        return tr("文件是只读的");
    case FileFault::kDiskFull:
        return tr("磁盘已满");
    case FileFault::kInUse:
        return tr("文件正被其他程序使用");
    case FileFault::kTooLarge:
        return tr("文件太大");
    case FileFault::kOther:
        // The faults above are ours to word; anything else in the system's
        // own words, which name it best.
        if (status.systemCode != 0)
            return QString::fromStdString(FileFaultWording::reason(status, InterfaceLanguage::current()));
        break;
    }
    return tr("写入出错");
}

QString SaveFailureMessages::deckNotSaved(const std::string& path, const FileStatus& status)
{
    // The \r\n pairs break the message box text into separate lines.
    return tr("保存失败！\r\n无法写入“%1”：%2。\r\n磁盘上的文件保持原样。").arg(pathText(path), reason(status));
}

QString SaveFailureMessages::columnWidthsNotSaved(const std::string& path, const FileStatus& status)
{
    return tr("列宽保存失败！\r\n无法写入“%1”：%2。").arg(pathText(path), reason(status));
}

} // namespace galewright
