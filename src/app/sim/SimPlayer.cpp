#include "app/sim/SimPlayer.h"

#include <cstdio>

namespace app {

using Source = SimTimeline::Source;

namespace {

// Where a finger goes for a view of the field dump: its window pixel.
std::string At(const nlohmann::json& view) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f %.0f", view.value("x", 0.0), view.value("y", 0.0));
    return buf;
}

SimPlayer::Action Act(std::string line, Source source) {
    SimPlayer::Action a;
    a.line = std::move(line);
    a.source = source;
    return a;
}

}  // namespace

SimPlayer::Action SimPlayer::Click(const std::string& name, Source source) const { return Act("click " + name, source); }

SimPlayer::SimPlayer(const PlayerProfile& profile, const SimControls& controls, unsigned long long seed)
    : profile_(profile), controls_(controls), random_(seed) {}

SimPlayer::Action SimPlayer::Next(const View& view, double now) {
    // A routine under way goes on while its next control is there.
    while (!routine_.empty()) {
        std::string name = view.find(routine_.front());
        routine_.pop_front();
        if (name.empty()) {
            routine_.clear();
            break;
        }
        Action a = Click(name, routineIsVideo_ ? Source::Rewards : Source::Income);
        // The last click of a video routine is the one that watches.
        a.video = routineIsVideo_ && routine_.empty();
        return a;
    }

    // Nothing is pressed while something plays over the whole screen (a video).
    for (const auto& pattern : controls_.waitWhile)
        if (view.visible(pattern)) return {};

    // A merge that brought up the full-room window had no room for its new kind: that pair
    // waits, and the player looks for another.
    if (!lastMerge_.empty()) {
        for (const auto& w : view.windows)
            if (w == controls_.fullRoomWindow) Missed(lastMerge_, now);
        lastMerge_.clear();
    }

    // A window in the way is answered first, the newest first; one that stays up after a few
    // presses is closed by hand.
    for (auto it = view.windows.rbegin(); it != view.windows.rend(); ++it) {
        auto c = controls_.windows.find(*it);
        if (c == controls_.windows.end()) continue;
        if (std::string name = view.find(c->second); !name.empty()) {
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

    // A new player is shown the shop last; the tutorial waits for it.
    if (view.tutorialRunning && controls_.tutorialTarget.size()) {
        if (std::string name = view.find(controls_.tutorialTarget); !name.empty()) return Click(name);
    }
    for (const auto& pattern : controls_.alwaysPress)
        if (std::string name = view.find(pattern); !name.empty()) return Click(name, Source::Rewards);

    const auto& rooms = view.field.value("rooms", nlohmann::json::array());
    const int shown = view.field.value("currentRoom", 0);
    auto roomButton = [&](int room) -> std::string {
        return room >= 0 && room < static_cast<int>(controls_.roomButtons.size()) ? controls_.roomButtons[room] : "";
    };

    // Boxes first, in the room on screen, else a room that has some.
    for (const auto& room : rooms) {
        const int index = room.value("index", 0);
        const auto& boxes = room["boxes"];
        std::string tap;
        for (size_t b = boxes.size(); b-- > 0 && tap.empty();) {
            std::string line = "tap " + At(boxes[b]);
            if (!Avoided(line, now)) tap = line;
        }
        if (tap.empty()) continue;
        if (index == shown) return Act(tap, Source::Taps);
        if (std::string b = view.find(roomButton(index)); !b.empty()) return Click(b);
        return Act("show-room " + std::to_string(index), Source::Income);
    }

    // Then a merge: the first pair of a kind (titans do not merge).
    // Even a player who only collects merges while the tutorial asks for it.
    if ((!profile_.collectOnly && Pick(profile_.mergeEagerness)) || view.tutorialRunning) {
        for (const auto& room : rooms) {
            const int index = room.value("index", 0);
            const auto& cats = room["cats"];
            for (size_t i = 0; i < cats.size(); ++i) {
                if (cats[i].contains("count")) continue;
                for (size_t j = i + 1; j < cats.size(); ++j) {
                    if (cats[j].value("kind", -1) != cats[i].value("kind", -2)) continue;
                    const std::string drag = "drag " + At(cats[j]) + " " + At(cats[i]);
                    const std::string pair =
                        "merge " + std::to_string(index) + " " + std::to_string(cats[i].value("kind", -1));
                    if (Avoided(pair, now)) continue;
                    if (index != shown) {
                        if (std::string b = view.find(roomButton(index)); !b.empty()) return Click(b);
                        return Act("show-room " + std::to_string(index), Source::Income);
                    }
                    lastMerge_ = pair;
                    return Act(drag, Source::Taps);
                }
            }
        }
    }

    // Now and then a look at what to buy, in the order the player prefers, and a video offer.
    if (now >= nextShopping_) {
        nextShopping_ = now + profile_.shopEveryMinutes * 60;
        // Videos, rewards and purchases take turns, so that none crowds out the others.
        for (int k = 0; k < 3; ++k) {
            const int kind = (turn_ + k) % 3;
            const std::vector<std::string>* clicks = nullptr;
            bool video = false;
            if (kind == 0 && profile_.watchVideos) {
                for (size_t v = 0; v < controls_.videos.size() && !clicks; ++v) {
                    const auto& c = controls_.videos[(nextVideo_ + v) % controls_.videos.size()];
                    if (!c.empty() && !view.find(c.front()).empty()) {
                        clicks = &c;
                        nextVideo_ = (nextVideo_ + v + 1) % controls_.videos.size();
                    }
                }
                video = true;
            } else if (kind == 1) {
                for (size_t v = 0; v < controls_.collect.size() && !clicks; ++v) {
                    const auto& c = controls_.collect[(nextCollect_ + v) % controls_.collect.size()];
                    if (!c.empty() && !view.find(c.front()).empty()) {
                        clicks = &c;
                        nextCollect_ = (nextCollect_ + v + 1) % controls_.collect.size();
                    }
                }
            } else if (kind == 2) {
                for (size_t v = 0; v < profile_.prefers.size() && !clicks; ++v) {
                    const std::string& what = profile_.prefers[(nextPurchase_ + v) % profile_.prefers.size()];
                    if (profile_.collectOnly && what == "cats") continue;
                    auto it = controls_.purchases.find(what);
                    if (it == controls_.purchases.end() || it->second.empty() || view.find(it->second.front()).empty())
                        continue;
                    clicks = &it->second;
                    nextPurchase_ = (nextPurchase_ + v + 1) % profile_.prefers.size();
                }
            }
            if (!clicks) continue;
            turn_ = (kind + 1) % 3;
            routine_.assign(clicks->begin(), clicks->end());
            routineIsVideo_ = video;
            return Next(view, now);
        }
    }

    // Spare moments go to tapping cats for their coins.
    if (Pick(profile_.catTapShare)) {
        for (const auto& room : rooms) {
            if (room.value("index", 0) != shown || room["cats"].empty()) continue;
            std::uniform_int_distribution<size_t> pick(0, room["cats"].size() - 1);
            return Act("tap " + At(room["cats"][pick(random_)]), Source::Taps);
        }
    }
    return {};
}

}  // namespace app
