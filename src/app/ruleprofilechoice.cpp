/*
 * Keeps the user's chosen rule profile in QSettings under "Check/ruleProfile" and mirrors it as
 * one checked item in an exclusive menu group plus a status bar label. The constructor restores
 * the stored profile and builds the items in RuleProfile::all() order, so items_[k] matches
 * all()[k]. After each choice or retranslation, show() brings the check mark and the label in
 * line. choose() stores the name every time but signals only when the profile really changes.
 */
#include "ruleprofilechoice.h"

#include "ruleprofile.h"
#include "ruleprofilewords.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

namespace galewright {

namespace {

const QString kOrganisation = QStringLiteral("Galewright");
const QString kApplication = QStringLiteral("Galewright");
const QString kKey = QStringLiteral("Check/ruleProfile");

const RuleProfile& storedProfile()
{
    const QString name = QSettings(kOrganisation, kApplication).value(kKey).toString();
    const RuleProfile* profile = RuleProfile::byName(name.toStdString());
    // An unknown or missing name falls back to the first profile of all(), the one show() treats
    // as the default.
    return profile ? *profile : *RuleProfile::all().front();
}

} // namespace

RuleProfileChoice::RuleProfileChoice(QMenu& menu, QStatusBar& statusBar, QObject* parent)
    : QObject(parent), profile_(&storedProfile()), part_(new QLabel(&statusBar))
{
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (const RuleProfile* profile : RuleProfile::all()) {
        QAction* item = menu.addAction(RuleProfileWords::caption(*profile));
        item->setCheckable(true);
        group->addAction(item);
        items_.push_back(item);
        // Clicking an item goes through choose(), which stores the choice and updates the label.
        connect(item, &QAction::triggered, this, [this, profile] { choose(*profile); });
    }
    statusBar.addPermanentWidget(part_);
    show();
}

QAction* RuleProfileChoice::item(const RuleProfile& profile) const
{
    const auto all = RuleProfile::all();
    for (std::size_t k = 0; k < all.size(); ++k)
        if (all[k] == &profile)
            return items_[k];
    // A profile that is not in all() has no item, and show() then leaves the check marks as they
    // are.
    return nullptr;
}

void RuleProfileChoice::choose(const RuleProfile& profile)
{
    const bool changed = profile_ != &profile;
    profile_ = &profile;
    QSettings(kOrganisation, kApplication).setValue(kKey, QString::fromUtf8(profile.name().data(), static_cast<qsizetype>(profile.name().size())));
    show();
    if (changed)
        emit profileChosen();
}

void RuleProfileChoice::retranslate()
{
    const auto all = RuleProfile::all();
    // Relies on all() having the same length and order as when the items were built.
    for (std::size_t k = 0; k < all.size(); ++k)
        items_[k]->setText(RuleProfileWords::caption(*all[k]));
    show();
}

QString RuleProfileChoice::statusText() const { return part_->text(); }

void RuleProfileChoice::show()
{
    if (QAction* chosen = item(*profile_))
        chosen->setChecked(true);
    // The default profile is what the check has always been: no part.
    const bool isDefault = profile_ == RuleProfile::all().front();
    part_->setText(isDefault ? QString() : RuleProfileWords::caption(*profile_));
    part_->setVisible(!isDefault);
}

} // namespace galewright
