/*
 * Turns a league report into a pop-up. Show builds the frame, lets Fill move the report into the
 * fields, the title and the message, then wires the closing actions and displays the result. Fill
 * tests each part separately, so a report may carry only some of them.
 */
#include "economy/PopupLeagueProcess.h"

#include <exception>

#include "app/pools/PopupSounds.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "data/LeagueDatas.h"
#include "economy/EconomyPopupBuilder.h"

void PopupLeagueProcess::Fill(const core::TablePtr& report) {
    datas = report;
    if (!report) {
        return;
    }
    if (const auto sound = HashtableExtensions::getString(report, "sound");
        sound && !sound->empty()) {
        PopupSounds::Current().Play(*sound);
    }
    SetMessage(HashtableExtensions::getString(report, "msg").value_or(""));
    if (HashtableExtensions::isSet(report, "league")) {
        const int32_t league = HashtableExtensions::getInt(report, "league");
        // A lookup that throws must not cost the player the pop-up. The name is fetched first: a
        // throw there leaves both strings empty and the title blank, while a throw in the picture
        // lookup keeps the name.
        try {
            leagueName = LeagueDatas::instance().GetLeagueName(league);
            leagueImage = LeagueDatas::instance().GetLeagueImage(league);
        } catch (const std::exception& e) {
            core::Log::Warning("economy", std::string("league pop-up: ") + e.what());
        }
        SetTitle(leagueName);
    }
    const core::Value& endSeason = report->Get("endSeason");
    if (endSeason.IsTable() && endSeason.AsTable()->Get("reward").IsTable()) {
        const core::Value& reward = endSeason.AsTable()->Get("reward");
        rewardType = HashtableExtensions::getString(reward, "type").value_or("");
        rewardValue = HashtableExtensions::getInt(reward, "value");
    }
}

PopupLeagueProcess* PopupLeagueProcess::Show(const core::Value& datas, Action confirmCallback,
                                             bool force) {
    auto* popup = economy::BuildPopup<PopupLeagueProcess>("Popup League");
    popup->Fill(datas.IsTable() ? datas.AsTable() : nullptr);
    // Every way of closing runs the action once: the confirm button and the back key through
    // the confirm action, the close button and the background through the close action.
    popup->SetConfirmCallback(confirmCallback);
    popup->SetCloseCallback(confirmCallback);
    popup->forced = force;
    // Qualified, since this class's static Show hides the base method of that name.
    popup->Popup::Show();
    return popup;
}
