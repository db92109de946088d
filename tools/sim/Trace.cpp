#include "Trace.h"

#include <cmath>
#include <cstdio>

namespace zf {

namespace {

const char* ScreenName(ActiveScreen screen) {
    switch (screen) {
        case ActiveScreen::Startup:
            return "startup";
        case ActiveScreen::Title:
            return "title";
        case ActiveScreen::Options:
            return "options";
        case ActiveScreen::Game:
            return "game";
        case ActiveScreen::GameOver:
            return "gameover";
    }
    return "startup";
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Nine significant digits give back every float exactly, so equal runs print equal bytes.
// JSON has no infinity or NaN: those are written as strings.
std::string Number(float value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "\"nan\"" : (value > 0 ? "\"inf\"" : "\"-inf\"");
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Number(int value) {
    return std::to_string(value);
}

// Builds one JSON object field by field, in the order they are added.
class JsonObject {
  public:
    template <class T>
    JsonObject& Add(const char* name, T value) {
        return Raw(name, Number(value));
    }
    JsonObject& Raw(const char* name, const std::string& json) {
        text_ += text_.empty() ? "{" : ",";
        text_ += Quoted(name) + ":" + json;
        return *this;
    }
    std::string Close() const { return text_.empty() ? "{}" : text_ + "}"; }

  private:
    std::string text_;
};

std::string JsonArray(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ",") + items[i];
    }
    return text + "]";
}

std::string Record(const Invader& invader) {
    return JsonObject()
        .Add("intInvaderX", invader.intInvaderX)
        .Add("intInvaderY", invader.intInvaderY)
        .Add("frame", invader.frame)
        .Add("invtype", invader.invtype)
        .Add("dframe", invader.dframe)
        .Add("dalpha", invader.dalpha)
        .Close();
}

std::string Record(const InvaderShot& shot) {
    return JsonObject()
        .Add("ShotX", shot.ShotX)
        .Add("ShotY", shot.ShotY)
        .Add("ShotSpeed", shot.ShotSpeed)
        .Close();
}

std::string Record(const Shield& shield) {
    return JsonObject().Add("ShieldX", shield.ShieldX).Add("ShieldY", shield.ShieldY).Close();
}

template <class T>
std::string List(const std::vector<T>& list, bool withLists) {
    if (!withLists) {
        return Number(static_cast<int>(list.size()));
    }
    std::vector<std::string> records;
    records.reserve(list.size());
    for (const T& record : list) {
        records.push_back(Record(record));
    }
    return JsonArray(records);
}

void AddShell(JsonObject& json, const Shell& shell) {
    const Screen& screen = shell.MainScreen;
    json.Add("RendererFlag", shell.RendererFlag)
        .Add("DrawAlpha", shell.DrawAlpha)
        .Add("MenuCursor", shell.MenuCursor)
        .Add("HiScore", shell.HiScore)
        .Add("SWidth", screen.SWidth)
        .Add("SHeight", screen.SHeight)
        .Add("DWidth", screen.DWidth)
        .Add("DHeight", screen.DHeight)
        .Add("SDepth", screen.SDepth)
        .Add("RRate", screen.RRate)
        .Add("Scale", screen.Scale)
        .Add("ScaleCounter", screen.ScaleCounter)
        .Add("Style", shell.settings.Style)
        .Add("Backdrop", shell.settings.Backdrop)
        .Add("FullColour", shell.settings.FullColour)
        .Add("BunkerCount", shell.settings.BunkerCount);
}

void AddGame(JsonObject& json, const GameState& game, bool withLists) {
    json.Add("Score", game.Score)
        .Add("Lives", game.Lives)
        .Add("Wave", game.Wave)
        .Add("NextBonusAt", game.NextBonusAt)
        .Add("PlayerX", game.PlayerX)
        .Add("PlayerY", game.PlayerY)
        .Add("PlayerSpeed", game.PlayerSpeed)
        .Add("PlayerShotActive", game.PlayerShotActive)
        .Add("PlayerShotX", game.PlayerShotX)
        .Add("PlayerShotY", game.PlayerShotY)
        .Add("PlayerShotSpeed", game.PlayerShotSpeed)
        .Add("DeathTimer", game.DeathTimer)
        .Add("PlayerHitFlag", game.PlayerHitFlag)
        .Add("InvadersLanded", game.InvadersLanded)
        .Add("WaveClearTimer", game.WaveClearTimer)
        .Add("FormationTop", game.FormationTop)
        .Add("FormationLeft", game.FormationLeft)
        .Add("MarchDir", game.MarchDir)
        .Add("MarchSpeed", game.MarchSpeed)
        .Add("MarchDX", game.MarchDX)
        .Add("MarchDY", game.MarchDY)
        .Add("DescentStep", game.DescentStep)
        .Add("MarchPeriod", game.MarchPeriod)
        .Add("MarchTimer", game.MarchTimer)
        .Add("BeatIndex", game.BeatIndex)
        .Add("EdgeHit", game.EdgeHit)
        .Add("FireOddsBase", game.FireOddsBase)
        .Add("SaucerX", game.SaucerX)
        .Add("SaucerChannel", game.SaucerChannel.id)
        .Add("ShotsFired", game.ShotsFired)
        .Add("SaucerDueAt", game.SaucerDueAt)
        .Add("SaucerTopPrize", game.SaucerTopPrize)
        .Add("PopupTimer", game.PopupTimer)
        .Add("PopupX", game.PopupX)
        .Add("PopupValue", game.PopupValue)
        .Add("BunkerTop", game.BunkerTop)
        .Add("BunkerLeft", game.BunkerLeft)
        .Add("BunkerGap", game.BunkerGap)
        .Raw("Invaders", List(game.Invaders, withLists))
        .Raw("InvaderShots", List(game.InvaderShots, withLists))
        .Raw("Shields", List(game.Shields, withLists));
}

void AddFrontend(JsonObject& json, const FrontendState& front) {
    json.Add("LastJoyY", front.LastJoyY)
        .Add("TitleFadeAlpha", front.TitleFadeAlpha)
        .Add("TitleFadeStep", front.TitleFadeStep)
        .Add("PreviewBaseX", front.PreviewBaseX)
        .Add("PreviewBaseDir", front.PreviewBaseDir)
        .Add("PreviewInvaderX", front.PreviewInvaderX)
        .Add("PreviewInvaderStep", front.PreviewInvaderStep)
        .Add("PreviewFrame", front.PreviewFrame)
        .Add("PreviewAnimTick", front.PreviewAnimTick);
}

}  // namespace

std::string TraceLine(long frame, const World& world, const std::vector<std::string>& sounds,
                      bool withLists) {
    std::vector<std::string> quotedSounds;
    quotedSounds.reserve(sounds.size());
    for (const std::string& sound : sounds) {
        quotedSounds.push_back(Quoted(sound));
    }
    JsonObject json;
    json.Raw("frame", std::to_string(frame))
        .Raw("screen", Quoted(ScreenName(world.shell.screen)))
        .Raw("sounds", JsonArray(quotedSounds));
    AddShell(json, world.shell);
    AddGame(json, world.game, withLists);
    AddFrontend(json, world.front);
    return json.Close();
}

}  // namespace zf
