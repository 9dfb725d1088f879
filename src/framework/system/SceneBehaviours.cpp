/*
 * Connects clicks and per-frame text updates to the launcher's services. Each behaviour looks its
 * services up once in Start and keeps the pointers; the later handlers only test them. Until Start
 * has run, or when the launcher or the service is absent, those handlers do nothing.
 */
#include "framework/system/SceneBehaviours.h"

#include <string>

#include "core/TextForm.h"

namespace quenor::system {

void StatisticIncrementor::Start() {
    if (!_launcher) {
        return;
    }
    _updater = _launcher->RetrieveSystem<IStatisticUpdater>();
    _reader = _launcher->RetrieveSystem<IStatisticReader>();
    // The name is turned into its identifier once here, so clicks and frames work with the integer
    // alone.
    if (_reader) {
        _statisticIdentifier =
            _reader->TransformToIdentifier(_statisticToIncrement.StatisticIdentifier.value_or(""));
    }
}

void StatisticIncrementor::OnClick() {
    if (_updater) {
        _updater->AddToStatistic(_statisticIdentifier, 1);
    }
}

void StatisticIncrementor::Update() {
    // Exists is asked every frame because a counter can be added or removed after Start; while it
    // is absent the text stays as it was.
    if (_reader && _textPrintingNumberOfTouch && _reader->Exists(_statisticIdentifier)) {
        _textPrintingNumberOfTouch->SetText(
            std::to_string(_reader->ReadStatistic(_statisticIdentifier)));
    }
}

void AuthenticateOnClick::Start() {
    _socialAchievement = _launcher ? _launcher->RetrieveSystem<ISocialAchievement>() : nullptr;
}

void AuthenticateOnClick::OnClick() {
    if (_socialAchievement) {
        _socialAchievement->Authenticate();
    }
}

void AchievementProgressGetter::Start() {
    _updater =
        _launcher ? _launcher->RetrieveSystem<achievement::IAchievementUpdaterSystem>() : nullptr;
}

// Exists guards the progress query, so an unknown achievement leaves the text unchanged.
void AchievementProgressGetter::Update() {
    if (_updater && _textPrintingNumberOfTouch &&
        _updater->Exists(_achievement.AchievementIdentifier)) {
        _textPrintingNumberOfTouch->SetText(core::ToText(
            core::Value(_updater->GetAchievementProgress(_achievement.AchievementIdentifier))));
    }
}

void AchievementsShowerOnClick::Start() {
    _socialAchievement = _launcher ? _launcher->RetrieveSystem<ISocialAchievement>() : nullptr;
}

void AchievementsShowerOnClick::OnClick() {
    if (_socialAchievement) {
        _socialAchievement->ShowAchievementsUI();
    }
}

}  // namespace quenor::system
