#include "interfacelanguage.h"

#include "columnconfig.h"
#include "usersettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace galewright {

namespace {

constexpr char kLanguageKey[] = "interface/language";
constexpr char kEnglishCode[] = "en";

Language& currentLanguage()
{
    static Language language = Language::Chinese;
    return language;
}

// Owned here rather than by the caller: a translator must outlive every
// text looked up through it, which is the whole run.
QTranslator& programTexts()
{
    static QTranslator* translator = new QTranslator(QCoreApplication::instance());
    return *translator;
}

QTranslator& qtTexts()
{
    static QTranslator* translator = new QTranslator(QCoreApplication::instance());
    return *translator;
}

} // namespace

Language InterfaceLanguage::stored()
{
    const QString code = userSettings()->value(QLatin1String(kLanguageKey)).toString();
    return code == QLatin1String(kEnglishCode) ? Language::English : Language::Chinese;
}

void InterfaceLanguage::store(Language language)
{
    userSettings()->setValue(QLatin1String(kLanguageKey),
                             language == Language::English ? QStringLiteral("en") : QStringLiteral("zh_CN"));
}

Language InterfaceLanguage::current() { return currentLanguage(); }

void InterfaceLanguage::apply(Language language)
{
    // Set first: installing a translator sends LanguageChange at once, and
    // the widgets then word what the wording library says in this language.
    currentLanguage() = language;
    QCoreApplication::removeTranslator(&programTexts());
    QCoreApplication::removeTranslator(&qtTexts());
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == Language::English) {
        // Compiled in, so the program cannot start without its English.
        if (programTexts().load(QStringLiteral(":/i18n/galewright_en.qm")))
            QCoreApplication::installTranslator(&programTexts());
        // Qt's own texts are English already; its English file only
        // settles plural forms.
        if (qtTexts().load(QStringLiteral("qtbase_en"), qtFolder))
            QCoreApplication::installTranslator(&qtTexts());
    } else if (qtTexts().load(QStringLiteral("qtbase_zh_CN"), qtFolder)) {
        // Qt's own dialogs speak Chinese with the rest (when the
        // translations are installed; otherwise they stay English).
        QCoreApplication::installTranslator(&qtTexts());
    }
}

std::string InterfaceLanguage::descriptionsFile(const std::string& chineseFile, Language language)
{
    return ColumnConfig::languageTwin(chineseFile, language == Language::English ? kEnglishCode : "");
}

} // namespace galewright
