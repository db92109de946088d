/*
 * Turns the state of the world after a frame into one line of JSON text. TraceLine opens an object
 * with the frame, the screen and the sounds, then has VisitFields call one FieldWriter for the
 * fields of the shell, game and front structs, which appends them to that same object. The order
 * of the calls is therefore the order of the keys. A list written in full recurses: each record
 * gets a fresh JsonObject and a writer of its own. The text returned has no line break at its end.
 */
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
        case ActiveScreen::Paused:
            return "paused";
        case ActiveScreen::Controls:
            return "controls";
        case ActiveScreen::GameOver:
            return "gameover";
        case ActiveScreen::Replays:
            return "replays";
        case ActiveScreen::Watching:
            return "watching";
        case ActiveScreen::HallOfFame:
            return "halloffame";
        case ActiveScreen::HallSetup:
            return "hallsetup";
    }
    // Reached only by a value that matches no case. The switch has no default, so a compiler that
    // warns of unhandled enumerators points here when a screen is added.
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
    // The float 0.1 prints as 0.100000001.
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
        // Picks the int or float overload of Number. A long would be ambiguous between the two,
        // which is why TraceLine hands its frame number to Raw as text.
        return Raw(name, Number(value));
    }
    JsonObject& Raw(const char* name, const std::string& json) {
        // An empty text_ means no field has been added yet, so the first field opens the brace and
        // later ones put a comma in front. The json argument goes in unescaped and must already be
        // valid JSON.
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

// Writes every field a state struct's visitor names, in its order: numbers as they are, a
// channel as its id, and a list as its length or, with the lists, as an array of records.
class FieldWriter {
  public:
    // Holds a reference, so copies of a writer fill the same object, and that object must outlive
    // them.
    FieldWriter(JsonObject& json, bool withLists) : json_(json), withLists_(withLists) {}

    void operator()(const char* name, int value) { json_.Add(name, value); }
    void operator()(const char* name, float value) { json_.Add(name, value); }
    void operator()(const char* name, Channel channel) { json_.Add(name, channel.id); }
    template <class T>
    void operator()(const char* name, const std::vector<T>& list) {
        json_.Raw(name, List(list));
    }

  private:
    template <class T>
    std::string List(const std::vector<T>& list) const {
        if (!withLists_) {
            return Number(static_cast<int>(list.size()));
        }
        std::vector<std::string> records;
        records.reserve(list.size());
        for (const T& record : list) {
            JsonObject fields;
            // Passes the flag on, so a list inside a record is written out in full as well.
            VisitFields(record, FieldWriter(fields, withLists_));
            records.push_back(fields.Close());
        }
        return JsonArray(records);
    }

    JsonObject& json_;
    bool withLists_;
};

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
    FieldWriter writer(json, withLists);
    // All three structs share one flat object and nothing checks for repeated names, so a field
    // name used in two of them would appear twice in the line.
    VisitFields(world.shell, writer);
    VisitFields(world.game, writer);
    VisitFields(world.front, writer);
    return json.Close();
}

}  // namespace zf
