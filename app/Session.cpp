#include "app/Session.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/DebugOverlay.h"
#include "app/PeakMemory.h"
#include "app/RoundLog.h"
#include "app/RunObserver.h"
#include "app/TraceWriter.h"
#include "app/TuningToggle.h"
#include "app/bot/Bot.h"
#include "runtime/analytics/Analytics.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/content/Content.h"
#include "runtime/content/ErrorList.h"
#include "runtime/content/SceneLoader.h"
#include "runtime/core/Log.h"
#include "runtime/core/MainLoop.h"
#include "runtime/core/Random.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputSystem.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/render/ProgramCache.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Screen.h"
#include "runtime/render/Window.h"
#include "runtime/storage/DataDirectory.h"
#include "runtime/storage/StoredSettings.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/UiRenderer.h"

namespace gridblast {

namespace {
constexpr const char* kStartScene = "Start";

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Session::Session(const Options& options, std::function<double()> liveClock)
    : options_(options), liveClock_(std::move(liveClock)) {}

Session::~Session() {
  // Backends go before the runtime's objects so that none of them sees a half-destroyed system.
  bot_.reset();
  tuning_.reset();
  overlay_.reset();
  observer_.reset();
  rounds_.reset();
  trace_.reset();
  ui_.reset();
  renderer_.reset();
  audio_.reset();
  events_.reset();
  input_.reset();
  physics_.reset();
}

bool Session::Start() {
  // The trace and the rounds file open first: a file that cannot be written stops the run before
  // anything happens, and the start-up log (the seed among it) lands in the trace.
  if (!options_.trace.empty()) {
    trace_ = std::make_unique<TraceWriter>(runtime_, options_.traceObjects);
    std::string error;
    if (!trace_->Open(options_.trace, error)) {
      trace_.reset();
      rt::log::Error("{}", error);
      return false;
    }
  }
  if (!options_.rounds.empty() || options_.untilCampaignEnd) {
    rounds_ = std::make_unique<RoundLog>(runtime_);
    std::string error;
    if (!options_.rounds.empty() && !rounds_->Open(options_.rounds, error)) {
      rounds_.reset();
      rt::log::Error("{}", error);
      return false;
    }
  }
  std::uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
  rt::Random::Seed(seed);
  rt::log::Info("seed {}", seed);

  if (!options_.dataDir.empty()) rt::SetDataDirectory(options_.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(rt::DataDirectory(), ec);
  rt::StoredSettings::Open(rt::DataDirectory());
  rt::Analytics::Instance().OpenFile(rt::DataDirectory());

  rt::Screen::SetSize(options_.width, options_.height);
  if (options_.safeInsets.size() == 4) {
    const auto& in = options_.safeInsets;
    rt::Screen::SetSafeInsets({.left = in[3], .right = in[1], .top = in[0], .bottom = in[2]});
  }
  if (!options_.headless) {
    rt::Window::Options w;
    w.width = options_.width;
    w.height = options_.height;
    w.fullscreen = options_.fullscreen;
    w.hidden = !options_.screenshot.empty();
    w.vsync = options_.screenshot.empty();
    // The bomb button's picture is the game's icon (installed as such too).
    w.iconFile = rt::Content::FullPath("textures/bomb_button.png");
    window_ = std::make_unique<rt::Window>();
    std::string error;
    if (!window_->Open(w, error)) {
      rt::log::Error("{}", error);
      return false;
    }
  }
  physics_ = std::make_unique<rt::PhysicsWorld>(runtime_);
  input_ = std::make_unique<rt::InputSystem>(runtime_, window_ != nullptr);
  input_->OnWindowResized.Add([this](int w, int h) {
    if (window_) window_->OnResized(w, h);
  });
  std::string error;
  if (!options_.input.empty() && !input_->LoadScript(options_.input, error)) {
    rt::log::Error("{}", error);
    return false;
  }
  if (!options_.record.empty() && !input_->StartRecording(options_.record, error)) {
    rt::log::Error("{}", error);
    return false;
  }
  events_ = std::make_unique<rt::EventSystem>(runtime_, input_.get());
  audio_ = std::make_unique<rt::AudioSystem>(runtime_, !options_.headless);
  // Compiled shaders are kept for the next start (a driver without program binaries keeps none).
  rt::ProgramCache::SetFolder(rt::CacheDirectory() / "shaders");
  renderer_ = std::make_unique<rt::Renderer>(runtime_, window_.get());
  if (window_ && !renderer_->SoftwareGl()) renderer_->msaaSamples = 4;  // software GL pays dearly for it
  if (window_) {
    ui_ = std::make_unique<rt::UiRenderer>(runtime_, *renderer_);
    overlay_ = std::make_unique<DebugOverlay>(runtime_, *renderer_, stats_);
  }
  observer_ = std::make_unique<RunObserver>(runtime_);
  if (options_.autoplay) bot_ = std::make_unique<Bot>(runtime_);
  tuning_ = std::make_unique<TuningToggle>(runtime_, options_.tuning);

  rt::SceneLoader::Install(runtime_);
  return LoadFirstScene();
}

bool Session::LoadFirstScene() {
  std::string name = options_.level.empty() ? kStartScene : options_.level;
  if (!options_.scene.empty()) {
    std::filesystem::path file = std::filesystem::absolute(options_.scene);
    rt::ErrorList errors;
    auto build = rt::SceneLoader::PrepareFile(file.string(), errors);
    if (!build) {
      for (auto& line : errors.Lines()) rt::log::Error("{}", line);
      return false;
    }
    name = file.stem().string();
    runtime_.RegisterScene(name, build);
  }
  return runtime_.LoadSceneNow(name);
}

bool Session::Finished() const {
  if (options_.frames > 0 && frame_ >= options_.frames) return true;
  // A screenshot without --frames is taken after five frames, unless the run waits for an ending:
  // then the picture shows that ending.
  bool waitsForEnd = options_.untilRoundEnd || options_.untilCampaignEnd;
  if (!options_.screenshot.empty() && options_.frames == 0 && !waitsForEnd && frame_ >= 5) return true;
  if (options_.untilRoundEnd && observer_->Result()) return true;
  if (options_.untilCampaignEnd && rounds_->CampaignWon()) return true;
  return input_->QuitRequested();
}

bool Session::Step() {
  if (Finished()) return false;
  auto started = FrameStats::Clock::now();
  // Headless and screenshot runs step exactly 1/60 s per frame, so that they are reproducible.
  float dt = rt::Time::kHeadlessStep;
  bool live = liveClock_ || (!options_.headless && options_.screenshot.empty());
  if (live) {
    double now = liveClock_ ? liveClock_() : SteadySeconds();
    if (lastTick_ > 0) dt = static_cast<float>(now - lastTick_);
    lastTick_ = now;
  }
  // A window's frames have no fixed length: the recording keeps each one's time and a replay of it
  // plays the same times (headless too), so the run comes out the same.
  auto next = static_cast<std::int64_t>(runtime_.FrameCount());  // the number the input step gives it
  std::optional<float> replayed = input_->ScriptedFrameTime(next);
  if (replayed) dt = *replayed;
  if (live || replayed) input_->RecordFrameTime(next, dt);
  if (bot_) bot_->BeforeFrame();
  if (overlay_) overlay_->BeforeFrame(input_->KeyDown("f3"));
  tuning_->BeforeFrame(input_->KeyDown("f1"));
  runtime_.Frame(dt);
  if (window_ && renderer_->FramesDrawn() > 0) stats_.MarkFirstFrameShown();
  observer_->AfterFrame();
  if (rounds_) rounds_->AfterFrame(*observer_);
  if (trace_) trace_->AfterFrame(frame_);
  ++frame_;
  if (window_ && input_->KeyDown("f11")) window_->ToggleFullscreen();
  stats_.Add(std::chrono::duration<double>(FrameStats::Clock::now() - started).count());
  return true;
}

int Session::Run() {
  return rt::RunMainLoop([this] { return Step(); }, [this] { return Finish(); });
}

int Session::Finish() {
  bool traced = !trace_ || trace_->Close();
  bool logged = !rounds_ || rounds_->Close();
  bool recorded = !input_ || input_->StopRecording();
  if (!options_.report.empty() && !observer_->WriteReport(options_.report, frame_)) return 1;
  if (!options_.screenshot.empty() && !renderer_->Screenshot(options_.screenshot)) return 1;
  if (options_.stats) {
    // A report on stdout stays valid JSON.
    std::FILE* out = options_.report == "-" ? stderr : stdout;
    std::fprintf(out, "%s\n", StatsLine(stats_, PeakMemoryMiB()).c_str());
    std::fflush(out);
  }
  return traced && logged && recorded ? 0 : 1;
}

}  // namespace gridblast
