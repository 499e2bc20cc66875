#include "app/sim/SimPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "game/data/Balance.h"

namespace app {

using Source = SimTimeline::Source;

namespace {

SimPlayer::Action Act(std::string line, Source source) {
    SimPlayer::Action a;
    a.line = std::move(line);
    a.source = source;
    return a;
}

// The titan's room takes its titan whatever it holds.
constexpr int kTitanRoom = (game::Balance::MAX_ANIMAL_INDEX + 1) / game::Balance::ANIMALS_PER_ROOM;

// Where a finger goes for an item of the field dump: its window pixel.
std::string At(const nlohmann::json& item) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f %.0f", item.value("x", 0.0), item.value("y", 0.0));
    return buf;
}

bool IsPattern(const std::string& p) { return !p.empty() && p.back() == '*'; }

bool Matches(const SimPlayer::Control& c, const std::string& pattern) {
    if (IsPattern(pattern)) {
        const size_t n = pattern.size() - 1;
        return n > 0 && c.pressable && c.name.compare(0, n, pattern, 0, n) == 0;
    }
    return c.name == pattern && (c.isControl ? c.pressable : true);
}

// The number after a control's stem: "ShopCoin12" -> 12; -1 when there is none.
int Suffix(const std::string& name, const std::string& pattern) {
    const std::string stem = pattern.substr(0, pattern.size() - 1);
    if (name.size() <= stem.size()) return -1;
    char* end = nullptr;
    const long v = std::strtol(name.c_str() + stem.size(), &end, 10);
    return end && *end == '\0' ? static_cast<int>(v) : -1;
}

const nlohmann::json* RoomOf(const nlohmann::json& field, int index) {
    auto rooms = field.find("rooms");
    if (rooms == field.end() || !rooms->is_array()) return nullptr;
    for (const auto& room : *rooms)
        if (room.value("index", -1) == index) return &room;
    return nullptr;
}

// A room the player can put one more cat or box into.
bool HasSpace(const nlohmann::json& field, int index) {
    const nlohmann::json* room = RoomOf(field, index);
    return room && !room->value("full", true);
}

}  // namespace

const nlohmann::json& SimPlayer::View::Field() const {
    if (field.is_null() && loadField) field = loadField();
    return field;
}

std::string SimPlayer::View::Find(const std::string& pattern) const {
    for (const auto& c : controls)
        if (Matches(c, pattern)) return c.name;
    return {};
}

std::vector<std::string> SimPlayer::View::FindAll(const std::string& pattern) const {
    std::vector<std::string> out;
    for (const auto& c : controls)
        if (Matches(c, pattern)) out.push_back(c.name);
    return out;
}

bool SimPlayer::View::Visible(const std::string& name) const {
    for (const auto& c : controls)
        if (c.name == name) return true;
    return false;
}

std::string SimPlayer::View::Text(const std::string& name) const {
    for (const auto& c : controls)
        if (c.name == name && !c.text.empty()) return c.text;
    return {};
}

double SimPlayer::ParseAmount(const std::string& text) {
    std::string t;
    // A label's markup ("1.2K<size=20> c/sec</size>") follows the amount.
    for (char ch : text.substr(0, text.find('<')))
        if (ch != ' ' && ch != ',') t += ch;
    if (t.empty()) return -1;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || !std::isfinite(v)) return -1;
    const std::string unit(end);
    if (unit.empty()) return v;
    if (unit == "K") return v * 1e3;
    if (unit == "M") return v * 1e6;
    if (unit == "B") return v * 1e9;
    if (unit == "T") return v * 1e12;
    // Then aa, ab, ... for each further three digits.
    if (unit.size() == 2 && unit[0] >= 'a' && unit[0] <= 'z' && unit[1] >= 'a' && unit[1] <= 'z') {
        const int a = (unit[0] - 'a') * 26 + (unit[1] - 'a');
        const double amount = v * std::pow(10.0, 15 + 3 * a);
        return std::isfinite(amount) ? amount : -1;
    }
    return -1;
}

SimPlayer::Action SimPlayer::Click(const std::string& name, Source source) const { return Act("click " + name, source); }

SimPlayer::SimPlayer(const PlayerProfile& profile, const SimControls& controls, unsigned long long seed)
    : profile_(profile), controls_(controls), random_(seed) {}

void SimPlayer::Missed(const std::string& line, double now) {
    // Cats walk on: a target under one is worth another try soon.
    const bool onField = line.rfind("tap-", 0) == 0 || line.rfind("drag-", 0) == 0;
    avoid_[lastKey_.empty() ? line : lastKey_] = now + (onField ? kFieldAvoidSeconds : kAvoidSeconds);
}

void SimPlayer::RememberPrices(const View& view) {
    // The map shows a price under each planet not bought yet; the first is the one to buy.
    for (int n = 0; n < 16; ++n) {
        const std::string price = view.Text(controls_.planetPriceLabel + std::to_string(n));
        if (price.empty()) continue;
        const double v = ParseAmount(price);
        if (v >= 0) {
            planetPrice_ = v;
            return;
        }
    }
    if (view.Visible(controls_.mapWindow)) planetPrice_ = std::numeric_limits<double>::infinity();
}

std::string SimPlayer::Choose(const std::string& pattern, const View& view) {
    const std::vector<std::string> all = view.FindAll(pattern);
    if (all.empty()) return {};
    const std::string& kind = routine_.kind;
    if (kind == "cats") {
        // The most valuable kind on offer whose room has space: a full room refuses the box.
        std::string best;
        int bestKind = -1;
        for (const auto& name : all) {
            const int k = Suffix(name, pattern);
            if (k > bestKind && HasSpace(view.Field(), k / game::Balance::ANIMALS_PER_ROOM)) {
                best = name;
                bestKind = k;
            }
        }
        return best;
    }
    if (kind == "upgrades") return all[nextUpgrade_++ % all.size()];
    if (kind == "planets") {
        const double coins = ParseAmount(view.Text(controls_.coinLabel));
        if (planetPrice_ < 0 || coins < planetPrice_) return {};
        for (const auto& name : all) {
            const int n = Suffix(name, pattern);
            if (n >= 0 && view.Visible(controls_.planetPriceLabel + std::to_string(n))) return name;
        }
        return {};
    }
    return all.front();
}

bool SimPlayer::WorthStarting(const std::string& kind, const View& view) const {
    if (kind == "video") return true;
    if (kind == "planets") {
        // Opened to look at the price, then again once the wallet covers it.
        if (planetPrice_ < 0) return true;
        return ParseAmount(view.Text(controls_.coinLabel)) >= planetPrice_;
    }
    if (kind == "cats") {
        for (int r = 0; r < static_cast<int>(controls_.roomButtons.size()); ++r)
            if (HasSpace(view.Field(), r)) return true;
        return false;
    }
    return true;
}

SimPlayer::Action SimPlayer::RoutineStep(const View& view, double now) {
    (void)now;
    if (routine_.kind == "planets") RememberPrices(view);
    while (!routine_.steps.empty()) {
        const std::string step = routine_.steps.front();
        routine_.steps.pop_front();
        const bool first = routine_.started == false;
        const bool last = routine_.steps.empty();
        const bool closing = last && routine_.closes;
        std::string name;
        if (IsPattern(step) && !pendingPick_.empty()) {
            const auto all = view.FindAll(step);
            if (std::find(all.begin(), all.end(), pendingPick_) != all.end()) name = pendingPick_;
        }
        pendingPick_.clear();
        if (name.empty()) name = IsPattern(step) ? Choose(step, view) : view.Find(step);
        if (!name.empty() && view.scrollTo) {
            if (std::string drag = view.scrollTo(name); !drag.empty() && routine_.scrolls < kMaxScrolls) {
                ++routine_.scrolls;
                routine_.steps.push_front(step);
                pendingPick_ = name;
                Action a = Act(drag, Source::Income);
                a.why = "scrolls to " + name;
                return a;
            }
        }
        if (name.empty()) {
            if (first || closing) break;
            // Nothing (more) to take: the rest of the picks go, the window is closed.
            if (routine_.closes) {
                std::string close = routine_.steps.empty() ? step : routine_.steps.back();
                routine_.steps.clear();
                routine_.steps.push_back(close);
                if (close == step) break;
            }
            continue;
        }
        routine_.started = true;
        if (!first && !closing) routine_.bought = true;
        Action a = Click(name, routine_.kind == "video" ? Source::Rewards : Source::Income);
        // The last click of a video routine is the one that watches.
        a.video = routine_.kind == "video" && routine_.steps.empty();
        a.why = first ? "looks at " + routine_.kind : "";
        return a;
    }
    // Done: a kind that offered nothing waits some rounds before the next look.
    if (!routine_.bought) skipRounds_[routine_.kind] = kNothingToBuyRounds;
    routine_ = {};
    return {};
}

SimPlayer::Action SimPlayer::FieldAction(const View& view, double now, bool merge) {
    static const nlohmann::json kNone = nlohmann::json::array();
    auto found = view.Field().find("rooms");
    const nlohmann::json& rooms = found != view.Field().end() && found->is_array() ? *found : kNone;
    const int shown = view.Field().value("currentRoom", 0);
    auto roomButton = [&](int room) -> std::string {
        return room >= 0 && room < static_cast<int>(controls_.roomButtons.size())
                   ? view.Find(controls_.roomButtons[static_cast<size_t>(room)])
                   : std::string();
    };
    if (merge) {
        // Per room, the highest kind with a pair whose new cat has a place to go; the room on
        // screen first, then a full room (merging is what makes space), then any.
        struct Pick {
            int room = -1, kind = -1, from = -1, to = -1;
            bool full = false;
        };
        std::vector<Pick> picks;
        for (const auto& room : rooms) {
            const int index = room.value("index", 0);
            const auto& cats = room["cats"];
            // Cats of each kind, titans left out: they carry a count and do not merge.
            std::map<int, std::vector<size_t>, std::greater<int>> byKind;
            for (size_t i = 0; i < cats.size(); ++i)
                if (!cats[i].contains("count")) byKind[cats[i].value("kind", -1)].push_back(i);
            Pick best;
            for (const auto& [kind, list] : byKind) {
                if (list.size() < 2 || best.room >= 0) continue;
                const int target = (kind + 1) / game::Balance::ANIMALS_PER_ROOM;
                if (target != index && target < kTitanRoom && !HasSpace(view.Field(), target)) continue;
                if (Avoided("merge " + std::to_string(index) + " " + std::to_string(kind), now)) continue;
                // The cat picked up must be in reach; its partner only needs to be there.
                for (size_t n = 0; n < list.size(); ++n) {
                    if (index == shown && view.reaches && !view.reaches(cats[list[n]], false)) continue;
                    const size_t to = list[n == 0 ? 1 : 0];
                    best = {index, kind, static_cast<int>(list[n]), static_cast<int>(to), room.value("full", false)};
                    break;
                }
            }
            if (best.room >= 0) picks.push_back(best);
        }
        std::stable_sort(picks.begin(), picks.end(), [shown](const Pick& a, const Pick& b) {
            if ((a.room == shown) != (b.room == shown)) return a.room == shown;
            return a.full && !b.full;
        });
        for (const Pick& p : picks) {
            if (p.room != shown) {
                if (std::string b = roomButton(p.room); !b.empty()) return Click(b);
                continue;
            }
            const std::string key = "merge " + std::to_string(p.room) + " " + std::to_string(p.kind);
            if ((p.kind + 1) / game::Balance::ANIMALS_PER_ROOM != p.room) lastMerge_ = key;
            lastKey_ = key;
            return Act("drag-cat " + std::to_string(p.room) + " " + std::to_string(p.from) + " " + std::to_string(p.to),
                       Source::Taps);
        }
        return {};
    }
    // Boxes: in the room on screen, else a room that has some.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& room : rooms) {
            const int index = room.value("index", 0);
            if ((pass == 0) != (index == shown)) continue;
            const auto& boxes = room["boxes"];
            for (size_t b = boxes.size(); b-- > 0;) {
                const std::string line = "tap-box " + std::to_string(index) + " " + std::to_string(b);
                if (Avoided(line, now)) continue;
                if (index != shown) {
                    if (std::string button = roomButton(index); !button.empty()) return Click(button);
                    break;
                }
                // A box whose middle shows takes a plain tap there; one under a cat waits for
                // the cat to walk on. Without eyes on the field the game finds the box.
                if (!view.reaches) return Act(line, Source::Taps);
                if (!view.reaches(boxes[b], true)) continue;
                lastKey_ = line;
                return Act("tap " + At(boxes[b]), Source::Taps);
            }
        }
    }
    return {};
}

bool SimPlayer::SavingForPlanet(const View& view) const {
    if (profile_.planetSavingHours <= 0 || !(planetPrice_ > 0) || !std::isfinite(planetPrice_)) return false;
    if (std::find(profile_.prefers.begin(), profile_.prefers.end(), "planets") == profile_.prefers.end()) return false;
    const double coins = ParseAmount(view.Text(controls_.coinLabel));
    const double income = ParseAmount(view.Text(controls_.incomeLabel));
    if (coins < 0 || income < 0 || coins >= planetPrice_) return false;
    return coins + income * profile_.planetSavingHours * 3600 >= planetPrice_;
}

SimPlayer::Action SimPlayer::Shopping(const View& view, double now) {
    auto startable = [&](const std::string& kind, const std::vector<std::string>& clicks) {
        if (clicks.empty() || view.Find(clicks.front()).empty()) return false;
        if (auto it = skipRounds_.find(kind); it != skipRounds_.end() && it->second > 0) {
            --it->second;
            return false;
        }
        return WorthStarting(kind, view);
    };
    auto start = [&](const std::string& kind, const std::vector<std::string>& clicks) {
        routine_ = {};
        routine_.kind = kind;
        routine_.steps.assign(clicks.begin(), clicks.end());
        routine_.closes = clicks.size() >= 3;
        routine_.before = view.windows;
        return RoutineStep(view, now);
    };
    // A shopping round visits every kind the player buys, in the order it prefers.
    if (now >= nextShopping_ && shoppingList_.empty()) {
        nextShopping_ = now + profile_.shopEveryMinutes * 60;
        for (const std::string& what : profile_.prefers)
            if (!(profile_.collectOnly && what == "cats")) shoppingList_.push_back(what);
    }
    while (!shoppingList_.empty()) {
        const std::string what = shoppingList_.front();
        shoppingList_.pop_front();
        // Coins put by for a planet within reach are not spent on cats.
        if (what == "cats" && SavingForPlanet(view)) continue;
        auto it = controls_.purchases.find(what);
        if (it == controls_.purchases.end() || !startable(what, it->second)) continue;
        if (Action a = start(what, it->second); !a.line.empty()) return a;
    }
    // Between rounds, a video offer or a reward to collect, by turns.
    if (now < nextChores_) return {};
    nextChores_ = now + profile_.shopEveryMinutes * 60;
    for (int k = 0; k < 2; ++k) {
        const bool video = (choreTurn_ + k) % 2 == 0;
        if (video && !profile_.watchVideos) continue;
        const auto& lists = video ? controls_.videos : controls_.collect;
        size_t& next = video ? nextVideo_ : nextCollect_;
        for (size_t v = 0; v < lists.size(); ++v) {
            const size_t at = (next + v) % lists.size();
            const std::string kind = video ? "video" : "collect " + std::to_string(at);
            if (!startable(kind, lists[at])) continue;
            next = at + 1;
            choreTurn_ = (choreTurn_ + k + 1) % 2;
            if (Action a = start(kind, lists[at]); !a.line.empty()) return a;
        }
    }
    return {};
}

SimPlayer::Action SimPlayer::Next(const View& view, double now) {
    lastKey_.clear();
    // Nothing is pressed while something plays over the whole screen (a video).
    for (const auto& pattern : controls_.waitWhile)
        if (view.Visible(pattern)) return {};

    // A merge into the next room that brought up the full-room window had no room for its new
    // kind: that pair waits, and the player looks for another.
    if (!lastMerge_.empty()) {
        for (const auto& w : view.windows)
            if (w == controls_.fullRoomWindow) avoid_[lastMerge_] = now + kAvoidSeconds;
        lastMerge_.clear();
    }

    // Windows the routine's last press brought up belong to it.
    if (!routine_.steps.empty()) {
        for (const auto& w : view.windows)
            if (std::find(routine_.before.begin(), routine_.before.end(), w) == routine_.before.end() &&
                std::find(controls_.popups.begin(), controls_.popups.end(), w) == controls_.popups.end())
                routine_.windows.insert(w);
        routine_.before = view.windows;
    }

    // A window in the way is answered first, the newest first, unless a routine of the player's
    // opened it; one that stays up after a few presses is closed by hand.
    for (auto it = view.windows.rbegin(); it != view.windows.rend(); ++it) {
        if (!routine_.steps.empty() && routine_.windows.count(*it)) break;
        auto c = controls_.windows.find(*it);
        if (c == controls_.windows.end()) continue;
        if (std::string name = view.Find(c->second); !name.empty()) {
            answers_ = *it == lastWindow_ ? answers_ + 1 : 1;
            lastWindow_ = *it;
            // A window that stays up after a few presses is waiting for something else.
            if (answers_ > 3) break;
            Action a = Click(name, Source::Rewards);
            a.why = "answers " + *it;
            return a;
        }
    }
    if (view.windows.empty()) lastWindow_.clear();

    // A routine under way goes on while its next control is there.
    if (!routine_.steps.empty()) {
        Action a = RoutineStep(view, now);
        if (!a.line.empty()) return a;
    }

    // A new player is shown the shop last; the tutorial waits for it.
    if (view.tutorialRunning && controls_.tutorialTarget.size()) {
        if (std::string name = view.Find(controls_.tutorialTarget); !name.empty()) return Click(name);
    }
    for (const auto& pattern : controls_.alwaysPress)
        if (std::string name = view.Find(pattern); !name.empty()) return Click(name, Source::Rewards);

    // Now and then a round of the shops, in the order the player prefers, and a video offer.
    if (!view.tutorialRunning) {
        if (Action a = Shopping(view, now); !a.line.empty()) return a;
    }

    // A pair is merged before a box is opened: merging is what makes space. Even a player who
    // mostly collects merges while the tutorial asks for it.
    const bool merging = view.tutorialRunning || Pick(profile_.mergeEagerness);
    if (merging) {
        if (Action a = FieldAction(view, now, true); !a.line.empty()) return a;
    }
    if (Action a = FieldAction(view, now, false); !a.line.empty()) return a;

    // Spare moments go to tapping cats for their coins.
    if (Pick(profile_.catTapShare)) {
        const int shown = view.Field().value("currentRoom", 0);
        if (const nlohmann::json* room = RoomOf(view.Field(), shown); room && !(*room)["cats"].empty()) {
            std::uniform_int_distribution<size_t> pick(0, (*room)["cats"].size() - 1);
            const size_t i = pick(random_);
            if (view.reaches && !view.reaches((*room)["cats"][i], false)) return {};
            return Act("tap " + At((*room)["cats"][i]), Source::Taps);
        }
    }
    return {};
}

}  // namespace app
