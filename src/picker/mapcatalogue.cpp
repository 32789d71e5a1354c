#include "mapcatalogue.h"

#include "dialogservice.h"
#include "gbkcodec.h"
#include "gbktext.h"
#include "inifile.h"
#include "mapimagerule.h"
#include "pathtext.h"
#include "textrules.h"

#include <QComboBox>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace galewright {

namespace {

QString pickerTitle() { return MapCatalogue::tr("坐标选择器"); }

// Windows' "*.*" lists every file; here a name need not have a dot.
QString allFilesFilter() { return MapCatalogue::tr("所有文件（*.*） (*)"); }

// Whether two entries name one file: on Windows, whose file names ignore
// letter case, "map.png" and "Map.png" do.
bool sameFile(std::string_view a, std::string_view b)
{
#ifdef Q_OS_WIN
    return fromGbk(a).compare(fromGbk(b), Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

// A line end inside a path would split its Maps.ini line in two.
bool hasLineEnd(std::string_view path) { return path.find_first_of("\r\n") != std::string_view::npos; }

} // namespace

MapCatalogue::MapCatalogue(Setup setup) : setup_(std::move(setup)), list_(*setup_.list) {}

int MapCatalogue::selectedIndex() const { return list_.currentIndex(); }

QString MapCatalogue::displayPath(std::string_view path) { return QString::fromStdString(GbkCodec::toUtf8(path)); }

std::string MapCatalogue::fileSystemPath(std::string_view path)
{
    return pathBytes(displayPath(path)).value_or(std::string(path));
}

void MapCatalogue::append(std::string path)
{
    const int selected = list_.currentIndex();
    list_.addItem(displayPath(path));
    entries_.push_back(std::move(path));
    // A list that was empty would select its first item by itself.
    list_.setCurrentIndex(selected);
}

QString MapCatalogue::mapImageMessage(MapImageVerdict verdict, const QString& path)
{
    switch (verdict) {
    case MapImageVerdict::Valid:
        return {};
    case MapImageVerdict::MissingFile:
        return tr("文件“%1”不存在！").arg(path);
    case MapImageVerdict::NotAnImage:
        return tr("文件“%1”不是有效的图片文件，或格式不被支持。").arg(path);
    case MapImageVerdict::WrongProportion:
        return tr("文件“%1”比例不正确。").arg(path);
    case MapImageVerdict::TooSmall:
        return tr("文件“%1”尺寸过小。宽度必须≥360px，高度≥180px。").arg(path);
    }
    return {};
}

void MapCatalogue::message(const QString& text, bool exclamation)
{
    setup_.dialogs->showMessage(setup_.owner, text, pickerTitle(),
                                exclamation ? DialogService::Icon::Warning : DialogService::Icon::None,
                                DialogService::Buttons::Ok);
}

void MapCatalogue::loadMapCatalogue()
{
    entries_.clear();
    list_.clear();
    const IniFile file = IniFile::parse(setup_.settingsFolders.read(kFileName));
    std::string path = file.value("List", "0");
    if (!path.empty()) {
        // A gap ends the list: later keys are not read.
        for (int i = 1; !path.empty(); ++i) {
            append(std::move(path));
            path = file.value("List", numberToText(i));
        }
    } else {
        const std::string defaultMap = defaultMapPath();
        DecodedImage image;
        if (validateMapImage(defaultMap, &image)) {
            append(defaultMap);
            defaultImage_ = std::move(image);
        }
    }
    const std::string selection = file.value("Select", "0");
    storedSelection_ = selection.empty() ? -1 : textToInt(selection);
}

std::string MapCatalogue::defaultMapPath() const
{
    const QString local = pathText(setup_.settingsFolders.sharedPath(kDefaultMapName));
    return GbkCodec::fromUtf8Lossy(local.toStdString());
}

void MapCatalogue::selectStoredMap()
{
    const int count = static_cast<int>(entries_.size());
    if (storedSelection_ >= 0 && storedSelection_ < count) {
        list_.setCurrentIndex(storedSelection_);
        selectMap();
        if (shownIndex_ >= 0) {
            defaultImage_.reset();
            return;
        }
    }
    // A first opening must not look broken: an empty grey canvas was taken
    // for a fault.
    showDefaultMap();
}

void MapCatalogue::showDefaultMap()
{
    const std::string path = defaultMapPath();
    DecodedImage image;
    if (defaultImage_) {
        image = std::move(*defaultImage_);
        defaultImage_.reset();
    } else {
        // Not asked for: a default map that is missing or broken was told
        // of when the list was filled with it, or is no concern of a list
        // the user made.
        MapImageCheck check = checkMapImage(fileSystemPath(path));
        if (check.verdict != MapImageVerdict::Valid) {
            list_.setCurrentIndex(-1);
            return;
        }
        image = std::move(check.image);
    }
    const auto listed =
        std::find_if(entries_.begin(), entries_.end(), [&](const std::string& entry) { return sameFile(entry, path); });
    const int index = static_cast<int>(listed - entries_.begin());
    if (listed == entries_.end())
        append(path);
    list_.setCurrentIndex(index);
    setup_.showMap(std::move(image));
    shownIndex_ = index;
    if (setup_.focusMap)
        setup_.focusMap();
}

IniFile MapCatalogue::catalogueFile(const std::vector<std::string>& entries, int selection)
{
    IniFile file;
    for (std::size_t i = 0; i < entries.size(); ++i)
        file.setValue("List", numberToText(i), "\"" + entries[i] + "\"");
    file.setValue("Select", "0", numberToText(selection));
    return file;
}

FileStatus MapCatalogue::saveMapCatalogue() const
{
    // Written whole and renamed into place: a failed write leaves the old
    // list rather than none.
    return setup_.settingsFolders.write(kFileName, catalogueFile(entries_, list_.currentIndex()).text());
}

bool MapCatalogue::validateMapImage(const std::string& path, DecodedImage* image)
{
    MapImageCheck check = checkMapImage(fileSystemPath(path));
    if (check.verdict != MapImageVerdict::Valid) {
        message(mapImageMessage(check.verdict, displayPath(path)), true);
        return false;
    }
    if (image)
        *image = std::move(check.image);
    return true;
}

void MapCatalogue::selectMap()
{
    const int index = list_.currentIndex();
    if (index >= 0 && index < static_cast<int>(entries_.size())) {
        DecodedImage image;
        if (validateMapImage(entries_[static_cast<std::size_t>(index)], &image)) {
            setup_.showMap(std::move(image));
            shownIndex_ = index;
        } else {
            // A refused map stays off the selection, or the next opening
            // would start with its message: the list, and so Maps.ini,
            // name the map that is shown.
            list_.setCurrentIndex(shownIndex_);
        }
    }
    if (setup_.focusMap)
        setup_.focusMap();
}

void MapCatalogue::addMapCommand()
{
    DialogService::FileRequest request;
    request.title = tr("请选择地图文件：");
    request.nameFilters = {allFilesFilter()};
    const std::optional<QString> chosen = setup_.dialogs->openFileName(setup_.owner, request);
    if (!chosen)
        return;
    const std::optional<std::string> path = GbkCodec::fromUtf8(chosen->toStdString());
    if (!path || hasLineEnd(*path)) {
        message(tr("文件“%1”的路径含有地图列表无法保存的字符（GBK以外的字符或换行符），没有加入列表。")
                    .arg(*chosen),
                true);
        return;
    }
    if (std::any_of(entries_.begin(), entries_.end(), [&](const std::string& entry) { return sameFile(entry, *path); })) {
        message(tr("文件“%1”已经存在于列表中。").arg(displayPath(*path)), false);
        return;
    }
    if (validateMapImage(*path))
        append(*path);
}

void MapCatalogue::removeMapCommand()
{
    const int index = list_.currentIndex();
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    const QString text = tr("确定从列表去移除“%1”？\r\n此移除操作不会删除文件。").arg(list_.itemText(index));
    const auto answer = setup_.dialogs->showMessage(setup_.owner, text, pickerTitle(), DialogService::Icon::Question,
                                                    DialogService::Buttons::OkCancel);
    if (answer != DialogService::Answer::Ok)
        return;
    entries_.erase(entries_.begin() + index);
    list_.removeItem(index);
    if (index == shownIndex_)
        shownIndex_ = -1;
    else if (index < shownIndex_)
        --shownIndex_;
    // The list would move its selection to a neighbour.
    list_.setCurrentIndex(-1);
}

} // namespace galewright
