#pragma once

#include <QObject>

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;

namespace galewright {

class RuleProfile;

// The choice of the check's rule profile: one checkable item per profile
// in a submenu, kept per user, and a status bar part at the right end that
// names the profile while it is not the default one.
class RuleProfileChoice : public QObject {
    Q_OBJECT
public:
    // Adds the items to `menu` and the part to `statusBar`; the profile is
    // the one the user chose last (the default when the stored name is
    // unknown or missing).
    RuleProfileChoice(QMenu& menu, QStatusBar& statusBar, QObject* parent = nullptr);

    const RuleProfile& profile() const { return *profile_; }
    void choose(const RuleProfile& profile);
    QAction* item(const RuleProfile& profile) const;
    // The text of the status bar part (empty while the default is active).
    QString statusText() const;
    // Words the menu items and the status part again in the current language.
    void retranslate();

signals:
    // Another profile was chosen; what was worded or found with the one
    // before follows.
    void profileChosen();

private:
    void show();

    const RuleProfile* profile_ = nullptr;
    std::vector<QAction*> items_; // in the order of RuleProfile::all()
    QLabel* part_ = nullptr;
};

} // namespace galewright
