#include "app/sim/Simulator.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "app/App.h"
#include "app/ScriptCommands.h"
#include "app/sim/SimPlayer.h"
#include "app/sim/TimeServer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpClient.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/models/GameModel.h"
#include "game/screen/MainScreen.h"
#include "game/field/AnimalView.h"
#include "game/field/BoxView.h"
#include "game/ui/controls/UIObject.h"

namespace app {

namespace fs = std::filesystem;
using Source = SimTimeline::Source;

namespace {

constexpr double kSampleEvery = 600;  // game seconds between timeline rows
constexpr int kPatienceFrames = 10;    // frames a field gesture may wait for its target to be uncovered

game::GameManager* FindGame(App& app) {
    auto all = app.scene().FindObjectsOfType<game::GameManager>();
    return all.empty() ? nullptr : all.front();
}

// A request the game made is answered before the simulated clock moves on, so the answer
// carries the moment it was asked at (and everything it starts lands at the same game moment)
// however long the machine takes to deliver it. Each request ends by itself at its own
// timeout; the limit here only guards against a client that never finishes one.
constexpr double kAnswerLimitSeconds = 120;

bool AwaitAnswers(App& app) {
    engine::HttpClient* http = app.http();
    if (!http || http->pending() == 0) return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kAnswerLimitSeconds);
    for (;;) {
        http->Poll();
        if (http->pending() == 0) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

engine::Node* FindActive(engine::Node& node, const std::string& name) {
    if (!node.activeInHierarchy()) return nullptr;
    if (node.name() == name) return &node;
    for (auto& child : node.children())
        if (engine::Node* f = FindActive(*child, name)) return f;
    return nullptr;
}

// What the player sees: every node on screen and the windows among them, in one walk.
void Collect(engine::Node& node, const SimControls& controls, SimPlayer::View& view) {
    if (!node.activeInHierarchy()) return;
    // Controls, labels and windows live on the interface; the field's many views need no look.
    if (!node.isUI()) {
        for (auto& child : node.children()) Collect(*child, controls, view);
        return;
    }
    SimPlayer::Control c;
    c.name = node.name();
    if (auto* control = node.GetComponent<engine::Selectable>()) {
        c.isControl = true;
        c.pressable = control->IsInteractable();
    }
    // Only the labels the player reads: the wallet, the income and the planets' prices.
    if (c.name == controls.coinLabel || c.name == controls.incomeLabel ||
        c.name.rfind(controls.planetPriceLabel, 0) == 0)
        if (auto* label = node.GetComponent<engine::Text>()) c.text = label->text;
    if (auto* window = node.GetComponent<game::UIObject>(); window && window->IsShown()) view.windows.push_back(c.name);
    view.controls.push_back(std::move(c));
    for (auto& child : node.children()) Collect(*child, controls, view);
}

SimPlayer::View Look(App& app, const SimControls& controls) {
    SimPlayer::View view;
    view.controls.reserve(512);
    Collect(app.scene().root(), controls, view);
    // Only a look at the field needs the field: answering a window or shopping does not.
    view.loadField = [&app] { return app.DumpSection("field"); };
    engine::Scene* scene = &app.scene();
    engine::PointerInput* input = &scene->Provide<engine::PointerInput>();
    // A finger on the middle of a box or a cat reaches it unless something else is on top.
    view.reaches = [input, scene](const nlohmann::json& item, bool box) {
        const engine::Vec2 at{item.value("x", 0.0f), item.value("y", 0.0f)};
        engine::Camera* cam = engine::Camera::main(*scene);
        if (!input || !cam) return false;
        // The field first: it is a short list, where the interface is a walk of its tree.
        engine::Node* hit = input->RaycastField(at);
        if (!hit || (box ? !hit->GetComponent<game::BoxView>() : !hit->GetComponent<game::AnimalView>())) return false;
        const engine::Vec2 centre = cam->WorldToScreen(hit->position());
        if (std::abs(centre.x - at.x) >= 0.5f || std::abs(centre.y - at.y) >= 0.5f) return false;
        return !input->IsPointerOverUI(at);
    };
    // A control inside a scrolling list may lie outside its viewport: a slow drag on the list
    // brings it in, as a thumb would.
    view.scrollTo = [input, scene](const std::string& name) -> std::string {
        engine::Node* node = FindActive(scene->root(), name);
        if (!node || !input || !node->isUI()) return {};
        engine::ScrollRect* list = nullptr;
        for (engine::Node* n = node->parent(); n && !list; n = n->parent()) list = n->GetComponent<engine::ScrollRect>();
        if (!list || !list->viewport()) return {};
        auto screen = [input](const engine::Rect& canvas) {
            const engine::Vec2 a = input->CanvasToScreen({canvas.x, canvas.yMax()});
            const engine::Vec2 b = input->CanvasToScreen({canvas.xMax(), canvas.y});
            return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        };
        const engine::Rect port = screen(list->viewport()->CanvasRect());
        const engine::Rect item = screen(node->CanvasRect());
        const float top = port.y + 8, bottom = port.y + port.h - 8;
        if (item.y >= top && item.y + item.h <= bottom) return {};
        // Positive: the item is below the viewport, the list moves up.
        const float off = item.y + item.h > bottom ? item.y + item.h - bottom : item.y - top;
        const float reach = std::min(std::abs(off) + 24, port.h * 0.7f);
        const float x = port.x + port.w * 0.15f;
        const float from = port.y + port.h / 2 + (off > 0 ? reach / 2 : -reach / 2);
        const float to = off > 0 ? from - reach : from + reach;
        char buf[96];
        std::snprintf(buf, sizeof buf, "drag %.0f %.0f %.0f %.0f 1.5", x, from, x, to);
        return buf;
    };
    return view;
}

// "PiggyBankButton" -> "piggy bank button shown"
std::string ButtonMilestone(const std::string& node) {
    std::string out;
    for (char ch : node) {
        if (std::isupper(static_cast<unsigned char>(ch)) && !out.empty()) out += ' ';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return out + " shown";
}

Source SourceOfControl(const std::string& name, Source fallback) {
    if (name.find("Piggy") != std::string::npos) return Source::PiggyBank;
    if (name.find("Mission") != std::string::npos) return Source::Missions;
    return fallback;
}

}  // namespace

Simulator::Simulator(SimOptions options, PlayerProfile profile, SimControls controls)
    : options_(std::move(options)), profile_(std::move(profile)), controls_(std::move(controls)) {}

std::vector<Simulator::Session> Simulator::Schedule() const {
    std::vector<Session> out;
    std::mt19937_64 random(options_.seed ^ 0x5eed5eedULL);
    std::uniform_real_distribution<double> jitter(-profile_.jitterMinutes * 60, profile_.jitterMinutes * 60);
    const int days = static_cast<int>(std::ceil(options_.days));
    const double end = options_.days * 86400;
    const double span = (profile_.dayEndHour - profile_.dayStartHour) * 3600;
    for (int d = 0; d < days; ++d) {
        for (int s = 0; s < profile_.sessionsPerDay; ++s) {
            double start = d * 86400.0 + profile_.dayStartHour * 3600 + span * s / profile_.sessionsPerDay;
            if (d > 0 || s > 0) start += jitter(random);
            double length = (d == 0 && s == 0 ? profile_.firstSessionMinutes : profile_.sessionMinutes) * 60;
            if (!out.empty()) start = std::max(start, out.back().start + out.back().length + 60);
            if (start >= end) return out;
            out.push_back({start, std::min(length, end - start)});
        }
    }
    return out;
}

int Simulator::Play(const std::string& configDir, const std::string& dataDir, SimTimeline& out, std::string* error) {
    const auto wallStart = std::chrono::steady_clock::now();
    transcript_.clear();
    finalModel_ = nullptr;
    ledger_ = {};
    videos_ = 0;
    failedActions_ = 0;
    baseUpgradeLevels_ = -1;

    const std::vector<Session> sessions = Schedule();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir, ec);
    if (sessions.empty()) return 0;

    TimeServer clock;
    if (!clock.Start()) {
        *error = "no loopback port for the simulated time server";
        return 1;
    }
    double now = sessions.front().start;
    clock.SetUnixTime(kEpoch + static_cast<long long>(now));

    Options o;
    o.headless = true;
    o.dataDir = dataDir;
    o.fixedDt = options_.step;
    o.fixedDtGiven = true;
    o.seed = options_.seed;
    o.seedGiven = true;
    o.systemLang = "en";
    o.configDir = configDir;
    o.assetsDir = options_.assetsDir;
    o.timeUrl = clock.url();
    o.ads = kAds;
    App app(o);
    if (int rc = app.SetUp(); rc != 0) {
        *error = "the game did not start (status " + std::to_string(rc) + ")";
        return rc;
    }
    game::GameManager* gm = FindGame(app);
    if (!gm) {
        *error = "the scene has no game manager";
        return 1;
    }
    // Answers are taken between frames only: one that comes fast would otherwise land inside
    // the frame that asked, and a slow one after it.
    if (engine::HttpClient* http = app.http()) http->Detach();
    clock.SetAnswerDelay(timeAnswerDelay_);
    app.scene().time().SetClock([&now] {
        return engine::Time::Clock::time_point(std::chrono::seconds(kEpoch)) +
               std::chrono::duration_cast<engine::Time::Clock::duration>(std::chrono::duration<double>(now));
    });
    // A run whose answer never came cannot be repeated: it stops rather than play on unlike itself.
    bool stalled = false;
    auto settle = [&] {
        if (!stalled && !AwaitAnswers(app)) stalled = true;
    };
    settle();

    SimPlayer player(profile_, controls_, options_.seed);
    bool tutorialRunning = true;
    const double total = sessions.back().start + sessions.back().length;
    double nextSample = now;
    // The transcript's waits are measured on the scene's own clock from where the previous
    // line finished, exactly as the script runner measures them.
    double mark = app.scene().time().unscaledTime();
    size_t lastLine = 0;
    double lastLineStart = 0;
    auto sceneTime = [&app] { return app.scene().time().unscaledTime(); };
    auto run = [&](const std::string& text) {
        const double d = sceneTime() - mark;
        if (d > 0) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "wait %.6f", d);
            transcript_.push_back(buf);
        }
        transcript_.push_back(text);
        lastLine = transcript_.size() - 1;
        lastLineStart = sceneTime();
        auto line = ScriptCommands::Tokenize(text, static_cast<int>(transcript_.size()));
        CommandResult r = app.commands().Run(*line);
        mark = sceneTime();
        return r;
    };
    // A line that failed stays in the transcript as a comment, with the time it took as a
    // wait, so that a replay neither stops at it nor loses those frames.
    SimPlayer* playerRef = nullptr;
    auto missed = [&](const std::string& why) {
        ++failedActions_;
        std::string& line = transcript_[lastLine];
        if (playerRef) playerRef->Missed(line, now);
        const double took = sceneTime() - lastLineStart;
        char buf[48];
        std::snprintf(buf, sizeof buf, "wait %.6f", took);
        std::string reason = why.substr(0, 160);
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        line = "# missed: " + line + ": " + reason + (took > 0 ? "\n" + std::string(buf) : "");
    };

    playerRef = &player;
    for (size_t k = 0; k < sessions.size(); ++k) {
        const Session& session = sessions[k];
        if (k > 0) {
            // The player puts the phone away and comes back later.
            run("focus lost");
            run("pause");
            settle();
            now = session.start;
            clock.SetUnixTime(kEpoch + static_cast<long long>(now));
            transcript_.push_back("# away until " + SimTimeline::When(now));
            run("resume");
            run("focus gained");
            settle();
        }
        std::unique_ptr<ScriptAction> action;
        int actionFrames = 0;
        bool fieldGesture = false;
        Source actionSource = Source::Income;
        double nextAct = now;
        const double end = session.start + session.length;
        long long frame = 0;
        // A gesture under way when the session ends is finished first, as a finger would.
        while ((now < end || action) && !stalled) {
            // Measured before the gesture's step too: a press can pay or charge at once.
            const double before = gm->Coins();
            bool acting = false;
            if (action) {
                acting = true;
                // A finger does not wait long for a cat to step off a box: the player gives up
                // and looks again.
                if (++actionFrames > kPatienceFrames && fieldGesture) {
                    missed("given up after " + std::to_string(actionFrames - 1) + " frames: " + action->failure());
                    action.reset();
                    mark = sceneTime();
                } else if (action->Step()) {
                    if (!action->failure().empty()) missed(action->failure());
                    action.reset();
                    mark = sceneTime();
                }
            }
            if (!action && now >= nextAct && now < end) {
                nextAct = now + 60.0 / profile_.actionsPerMinute;
                SimPlayer::View view = Look(app, controls_);
                if (tutorialRunning) {
                    const nlohmann::json tutorial = app.DumpSection("tutorial");
                    tutorialRunning = !tutorial.is_null() && tutorial != "done";
                }
                view.tutorialRunning = tutorialRunning;
                CheckMilestones(gm->gameModel(), [&view](const std::string& name) { return view.Visible(name); }, now, out);
                SimPlayer::Action a = player.Next(view, now);
                if (!a.line.empty()) {
                    if (!a.why.empty()) transcript_.push_back("# " + a.why);
                    CommandResult r = run(a.line);
                    actionSource = a.line.rfind("click ", 0) == 0 ? SourceOfControl(a.line, a.source) : a.source;
                    if (a.video) ++videos_;
                    acting = true;
                    if (!r.error.empty()) missed(r.error);
                    else if (r.action && !r.action->Step()) {
                        action = std::move(r.action);
                        actionFrames = 0;
                        fieldGesture = a.line.rfind("tap-", 0) == 0 || a.line.rfind("drag-", 0) == 0;
                    }
                    else if (r.action && !r.action->failure().empty()) missed(r.action->failure());
                }
            }
            app.Step();
            // Before the clock moves: the frame's requests are answered at the frame's time.
            settle();
            now += options_.step;
            clock.SetUnixTime(kEpoch + static_cast<long long>(now));
            const double delta = gm->Coins() - before;
            if (delta < 0) ledger_.spent -= delta;
            else if (delta > 0) ledger_.earned[static_cast<size_t>(acting ? actionSource : Source::Income)] += delta;

            if (now >= nextSample) {
                Sample(app, now, out);
                nextSample = now + kSampleEvery;
            }
            if (options_.progress && ++frame % 4000 == 0) Progress(now, total, false);
        }
        Sample(app, now, out);
        if (stalled) break;
    }
    if (stalled) {
        *error = "a request to the time server was still unanswered after " +
                 std::to_string(static_cast<int>(kAnswerLimitSeconds)) + " s at " + SimTimeline::When(now);
        return 1;
    }
    finalModel_ = app.DumpSection("model");
    run("focus lost");
    run("pause");
    settle();
    if (options_.progress) Progress(total, total, true);
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    gameSeconds_ = 0;
    for (const auto& s : sessions) gameSeconds_ += s.length;
    return 0;
}

void Simulator::Sample(App& app, double now, SimTimeline& out) {
    game::GameManager* gm = FindGame(app);
    if (!gm) return;
    const game::GameModel& model = gm->gameModel();
    SimTimeline::Row row = ledger_;
    row.time = now;
    row.coins = gm->Coins();
    row.gems = gm->Gems();
    row.incomePerSec = gm->GetCoinsPerSec();
    int levels = 0;
    for (size_t p = 0; p < model.planetModels.size(); ++p) {
        const auto& planet = model.planetModels[p];
        int discovered = 0;
        for (const auto& room : planet.roomModels)
            for (const auto& kind : room.animalModels) discovered += kind.isOpen ? 1 : 0;
        for (const auto& u : planet.upgradeModels) levels += u.level;
        if (p < SimTimeline::kPlanets) {
            row.discovered[p] = discovered;
            row.level[p] = planet.level;
        }
        row.planetsOwned += planet.isOpen ? 1 : 0;
    }
    if (baseUpgradeLevels_ < 0) baseUpgradeLevels_ = levels;
    row.upgradesBought = levels - baseUpgradeLevels_;
    for (const auto& a : model.achiveModels) row.achievementsCompleted += a.IsComplete ? 1 : 0;
    row.videosWatched = videos_;
    out.Add(row);
    CheckMilestones(model, [&app](const std::string& name) { return app.IsVisible(name); }, now, out);
}

void Simulator::CheckMilestones(const game::GameModel& model, const std::function<bool(const std::string&)>& visible,
                                double now, SimTimeline& out) {
    if (model.playerModel.TutorialComplete()) out.Reach("tutorial complete", now);
    for (size_t p = 0; p < model.planetModels.size(); ++p) {
        const auto& planet = model.planetModels[p];
        if (p > 0 && planet.isOpen) out.Reach("planet " + std::to_string(p + 1) + " bought", now);
        if (planet.HasTitan()) out.Reach("planet " + std::to_string(p + 1) + " titan", now);
    }
    for (int f = 0; f < game::MainScreen::FEATURE_COUNT; ++f) {
        const std::string name = game::MainScreen::FeatureButtonName(static_cast<game::MainScreen::Feature>(f));
        const std::string milestone = ButtonMilestone(name);
        if (!out.Reached(milestone) && visible(name)) out.Reach(milestone, now);
    }
    int complete = 0;
    for (const auto& a : model.achiveModels) complete += a.IsComplete ? 1 : 0;
    out.Achievements(complete, static_cast<int>(model.achiveModels.size()), now);
    if (!model.achiveModels.empty() && complete == static_cast<int>(model.achiveModels.size()))
        out.Reach("every achievement complete", now);
}

void Simulator::Progress(double now, double total, bool done) const {
    if (!isatty(STDERR_FILENO) && !done) return;
    const double f = total > 0 ? std::clamp(now / total, 0.0, 1.0) : 1.0;
    const int width = 40, filled = static_cast<int>(f * width);
    std::fprintf(stderr, "\r%s [%.*s%*s] %3d%%  %s", profile_.name.c_str(), filled,
                 "########################################", width - filled, "", static_cast<int>(f * 100),
                 SimTimeline::When(now).c_str());
    if (done) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

}  // namespace app
