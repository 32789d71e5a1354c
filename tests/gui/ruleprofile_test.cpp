// The check's rule profile in the window: the Tools submenu's exclusive
// choice, kept per user with an unknown stored name read as the default,
// the rules and box texts "&C.检查错误" uses, the status bar part that
// names the ATCF profile while the three specified parts stay as they are,
// and the line that points at the ATCF profile after a check of a deck of
// forecast aids under the default rules.

#include "columnconfig.h"
#include "editortestsupport.h"
#include "errorlistcontroller.h"
#include "errorlistdock.h"
#include "errorlistmodel.h"
#include "mainmenu.h"
#include "gbktext.h"
#include "ruleprofile.h"
#include "ruleprofilechoice.h"
#include "statusbar.h"

#include <QAction>
#include <QSettings>

using namespace galewright;
using namespace galewright::test;

namespace {

// Valid in the ATCF format; forecast hour 240 is past the best-track range.
const std::string kDeck = "WP, 11, 2014072718, 03, JTWC, 240, 120N, 1514E, 15\n";

void storeProfileName(const QString& name)
{
    QSettings settings(QStringLiteral("Galewright"), QStringLiteral("Galewright"));
    if (name.isNull())
        settings.remove(QStringLiteral("Check/ruleProfile"));
    else
        settings.setValue(QStringLiteral("Check/ruleProfile"), name);
}

// The window over kDeck, the default profile chosen.
MainWindow& startOnTheDeck(EditorFixture& fixture)
{
    storeProfileName({});
    MainWindow& window = fixture.start();
    const std::string deck = fixture.files.file("deck.dat");
    writeFile(deck, kDeck);
    window.loadDeck(deck);
    return window;
}

// Zero-padded aid records: thirteen cells the strict rules refuse, and one
// radii threshold (033) that the ATCF rules refuse too.
const std::string kAidDeck =
    "WP, 07, 2015070100, 03, CARQ,   0, 098N, 1420E, 030, 1000, TS, 034, NEQ, 0000, 0000, 0000, 0000,\n"
    "WP, 07, 2015070100, 03, AVNO,  12, 103N, 1412E, 045,  995, TS, 033, NEQ, 0030, 0020, 0020, 0030,\n";
// A best track with one cell the strict rules refuse ("05N").
const std::string kBestTrack = "WP, 07, 2015070100, , BEST, 0, 05N, 1420E, 30, 1000, TS\n"
                               "WP, 07, 2015070106, , BEST, 0, 98N, 1420E, 30, 1000, TS\n";
// An aid whose only fault, a basin in lower case, the ATCF rules refuse
// as well.
const std::string kAidBothRefuse = "wp, 07, 2015070100, 03, AVNO, 12, 103N, 1412E, 45, 995, TS\n";

} // namespace

class RuleProfileTest : public QObject {
    Q_OBJECT

private slots:
    void theStoredChoiceIsShown_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("atcf");
        QTest::newRow("first start") << QString() << false;
        QTest::newRow("besttrack") << QStringLiteral("besttrack") << false;
        QTest::newRow("atcf") << QStringLiteral("atcf") << true;
        QTest::newRow("unknown name") << QStringLiteral("strict") << false;
    }
    void theStoredChoiceIsShown()
    {
        QFETCH(QString, stored);
        QFETCH(bool, atcf);
        EditorFixture fixture;
        storeProfileName(stored);
        MainWindow& window = fixture.start();
        const RuleProfileChoice& choice = window.ruleProfiles();
        QCOMPARE(&choice.profile(), atcf ? &RuleProfile::atcf() : &RuleProfile::bestTrack());
        QVERIFY(choice.item(RuleProfile::atcf())->isChecked() == atcf);
        QVERIFY(choice.item(RuleProfile::bestTrack())->isChecked() != atcf);
        QCOMPARE(choice.item(RuleProfile::atcf())->text(), QStringLiteral("ATCF 格式"));
        QCOMPARE(choice.item(RuleProfile::bestTrack())->text(), QStringLiteral("最佳路径格式"));
        QCOMPARE(choice.statusText(), atcf ? QStringLiteral("ATCF 格式") : QString());
        QCOMPARE(window.statusText(3), QStringLiteral("请先打开或新建一个文件。"));
        QCOMPARE(window.statusPanel().partCount(), 3);
    }

    void aChoiceIsKeptAndUsedByTheCheck()
    {
        EditorFixture fixture;
        MainWindow& window = startOnTheDeck(fixture);
        auto& messages = fixture.dialogs.messages;

        window.checkErrors();
        QVERIFY(messages.size() > 1); // the best-track rules refuse hour 240
        messages.clear();

        window.ruleProfiles().item(RuleProfile::atcf())->trigger();
        QCOMPARE(window.ruleProfiles().statusText(), QStringLiteral("ATCF 格式"));
        QVERIFY(!window.ruleProfiles().item(RuleProfile::bestTrack())->isChecked());
        window.checkErrors();
        QCOMPARE(messages.size(), std::size_t(1));
        QVERIFY2(messages[0].text.contains(QStringLiteral("没有发现致命错误")), qPrintable(messages[0].text));
        messages.clear();

        // The box names the ATCF profile's own texts.
        window.document().setCellText(1, 6, "999");
        fixture.dialogs.answers.push_back(DialogService::Answer::Cancel);
        window.checkErrors();
        QVERIFY(!messages.empty());
        const QString error = fromGbk(
            RuleProfile::atcf().columnDescription(window.columnConfig(), 6, ColumnConfig::kError));
        QVERIFY(!error.isEmpty());
        QVERIFY2(messages[0].text.contains(error), qPrintable(messages[0].text));

        // The error list runs the chosen rules too, and words them with the
        // chosen profile's texts.
        window.errorList().showErrorList();
        QCOMPARE(window.errorList().model().lineCount(), 1);
        QVERIFY(window.errorList().model().data(window.errorList().model().index(0, ErrorListModel::kMessage), Qt::DisplayRole)
                    .toString()
                    .contains(error));
        window.document().setCellText(1, 6, "240");
        window.errorList().showErrorList();
        QCOMPARE(window.errorList().model().lineCount(), 0);
        window.ruleProfiles().item(RuleProfile::bestTrack())->trigger();
        window.errorList().showErrorList();
        QVERIFY(window.errorList().model().lineCount() > 0);
        window.ruleProfiles().item(RuleProfile::atcf())->trigger();

        // The next window starts with the choice.
        EditorFixture next;
        QCOMPARE(&next.start().ruleProfiles().profile(), &RuleProfile::atcf());
        storeProfileName({});
    }

    void aDeckOfAidsPointsAtTheAtcfProfile_data()
    {
        QTest::addColumn<QByteArray>("deck");
        QTest::addColumn<bool>("atcf");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("hint"); // the error list's line, empty for none
        const QString zhHint = QStringLiteral(
            "这个文件含有预报（技术不是 BEST 的记录）。改用“工具 → 检查规则 → ATCF 格式”的规则检查，只剩1个错误。");
        const QString enHint = QStringLiteral("This deck holds forecast aids (techniques other than BEST). Checked by "
                                              "the rules of “Tools → Check rules → ATCF format”, 1 error(s) would "
                                              "remain.");
        QTest::newRow("a-deck") << QByteArray::fromStdString(kAidDeck) << false << false
                                << QStringLiteral("检查完成。\r\n共发现了13个错误。\r\n") + zhHint << zhHint;
        QTest::newRow("a-deck in English") << QByteArray::fromStdString(kAidDeck) << false << true
                                           << QStringLiteral("Check complete.\r\n13 error(s) found.\r\n") + enHint
                                           << enHint;
        QTest::newRow("best track") << QByteArray::fromStdString(kBestTrack) << false << false
                                    << QStringLiteral("检查完成。\r\n共发现了1个错误。") << QString();
        QTest::newRow("a-deck under the ATCF profile")
            << QByteArray::fromStdString(kAidDeck) << true << false << QStringLiteral("检查完成。\r\n共发现了1个错误。")
            << QString();
        QTest::newRow("a-deck the ATCF rules do not thin")
            << QByteArray::fromStdString(kAidBothRefuse) << false << false
            << QStringLiteral("检查完成。\r\n共发现了1个错误。") << QString();
    }
    void aDeckOfAidsPointsAtTheAtcfProfile()
    {
        QFETCH(QByteArray, deck);
        QFETCH(bool, atcf);
        QFETCH(bool, english);
        QFETCH(QString, summary);
        QFETCH(QString, hint);
        storeProfileName(atcf ? QStringLiteral("atcf") : QString());
        EditorFixture fixture;
        MainWindow& window = fixture.start();
        if (english)
            window.action(MenuCommand::LanguageEnglish)->trigger();
        const std::string path = fixture.files.file("deck.dat");
        writeFile(path, deck.toStdString());
        window.loadDeck(path);

        window.checkErrors();
        const auto& messages = fixture.dialogs.messages;
        QVERIFY(!messages.empty());
        QCOMPARE(messages.back().text, summary);

        window.errorList().showErrorList();
        ErrorListDock& dock = window.errorList().dock();
        QCOMPARE(dock.profileHintShown(), !hint.isEmpty());
        if (!hint.isEmpty()) {
            QCOMPARE(dock.profileHint(), hint);
            if (!english) {
                // Worded again when the language changes, which reaches the
                // widgets as posted events.
                window.action(MenuCommand::LanguageEnglish)->trigger();
                QCoreApplication::sendPostedEvents();
                QVERIFY2(dock.profileHint().startsWith(QStringLiteral("This deck holds forecast aids")),
                         qPrintable(dock.profileHint()));
                window.action(MenuCommand::LanguageChinese)->trigger();
                QCoreApplication::sendPostedEvents();
                QCOMPARE(dock.profileHint(), hint);
            }
            // Following it: the list made under the default rules is out of
            // date, and the pointer has done its work.
            window.ruleProfiles().item(RuleProfile::atcf())->trigger();
            QVERIFY(dock.noteShown());
            QVERIFY(!dock.profileHintShown());
            window.errorList().showErrorList();
            QCOMPARE(window.errorList().model().lineCount(), 1);
            QVERIFY(!dock.profileHintShown());
            // Track findings are no check under a profile: no pointer.
            window.ruleProfiles().item(RuleProfile::bestTrack())->trigger();
            window.errorList().showErrorList();
            QVERIFY(dock.profileHintShown());
            window.errorList().runTrackChecks();
            QVERIFY(!dock.profileHintShown());
        }
        if (english)
            window.action(MenuCommand::LanguageChinese)->trigger();
        storeProfileName({});
    }

    // A list made with one profile says so once another is chosen, in its
    // note and its title, and is current again when the first comes back.
    void theListSaysWhenItsProfileIsNoLongerChosen()
    {
        EditorFixture fixture;
        MainWindow& window = startOnTheDeck(fixture);
        ErrorListDock& dock = window.errorList().dock();

        window.errorList().showErrorList();
        const int lines = window.errorList().model().lineCount();
        QVERIFY(lines > 0); // hour 240 is past the best-track range
        QVERIFY(!dock.noteShown());
        QCOMPARE(dock.windowTitle(), QStringLiteral("错误列表（%1）").arg(lines));

        window.ruleProfiles().item(RuleProfile::atcf())->trigger();
        QVERIFY(dock.noteShown());
        QCOMPARE(dock.note(),
                 QStringLiteral("列表是按“最佳路径格式”规则检查的，与现在选择的规则不同，已过期；再次运行以更新。"));
        QCOMPARE(dock.windowTitle(), QStringLiteral("错误列表（%1，已过期）").arg(lines));
        QCOMPARE(window.errorList().model().lineCount(), lines); // kept until run again

        window.ruleProfiles().item(RuleProfile::bestTrack())->trigger();
        QVERIFY(!dock.noteShown());
        QCOMPARE(dock.windowTitle(), QStringLiteral("错误列表（%1）").arg(lines));

        // Run with the ATCF rules: current, and nothing found.
        window.ruleProfiles().item(RuleProfile::atcf())->trigger();
        window.errorList().showErrorList();
        QVERIFY(!dock.noteShown());
        QCOMPARE(dock.windowTitle(), QStringLiteral("错误列表（0）"));
        storeProfileName({});
    }
};

QTEST_MAIN(RuleProfileTest)
#include "ruleprofile_test.moc"
