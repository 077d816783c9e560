// What a small display shows larger between dialogs: the panel that speaks to the player, or
// the field they defend.
#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "core/Game.h"
#include "core/PlayField.h"
#include "platform/Backend.h"
#include "platform/Toolkit.h"

namespace bastiron {

std::optional<platform::Rect> AttentionArea(Game& g) {
  const auto& m = g.main;
  // No game, or a paused one: the whole screen, whose menus are the player's now.
  if (g.state.GamePlay == PlayState::None || g.state.GamePlay == PlayState::PauseAsked) return std::nullopt;
  if (m.PicBottom->top <= kPanelClosed) {
    // The status panel covers the field: the briefing panel's place on it, whatever its slide
    // has reached; the tally (the panel without its "press any key") uses the console beside it.
    const platform::ScreenRect rest = platform::ControlRect(*m.PicBriefPanel);
    const int right = g.campaign->LblAnyKey->visible ? rest.w : platform::kScreenWidth;
    return platform::Rect{0, rest.y, right, rest.Bottom()};
  }
  return platform::Rect{kFieldLeft, kFieldTop, kFieldLeft + kFieldWidth, kFieldTop + kFieldHeight};
}

}  // namespace bastiron
