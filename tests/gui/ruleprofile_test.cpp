// The check's rule profile in the window: the Tools submenu's exclusive
// choice, kept per user with an unknown stored name read as the default,
// the rules and box texts "&C.检查错误" uses, and the status bar part that
// names the ATCF profile while the three specified parts stay as they are.

#include "columnconfig.h"
#include "editortestsupport.h"
#include "errorlistcontroller.h"
#include "errorlistdock.h"
#include "errorlistmodel.h"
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
