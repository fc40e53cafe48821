/*
 * Runs TApplication against a backend that logs layout reads, the showing of the window, the loop,
 * the quit and error boxes as strings, so that a test can compare their order. A test puts the
 * user's actions in script, which ShowMainForm calls once it has copied the labels. RunEventLoop
 * then runs the fake clock's tasks until QuitEventLoop sets quit or none are left. The wording of
 * the fatal error is also checked by itself, without an application.
 */
#include <algorithm>
#include <vector>

#include "platform/fatal_error.h"

#include "support/drill_fixture.h"

namespace {

// Records what the application asks of its toolkit, and what the program shows at that moment.
class RecordingBackend final : public platform::Backend {
 public:
  platform::Scheduler& EventScheduler() override { return clock; }
  std::optional<std::string> ReadLayoutResource(std::string_view name) override {
    // The reference must already point at the window while it is being built.
    events.push_back(std::string("read ") + std::string(name) +
                     (Form1 != nullptr ? " with Form1 set" : " without Form1"));
    return EmbeddedLayout(name);
  }
  std::string ShowMainForm(platform::TForm& form) override {
    events.push_back("show");
    // Copied before script runs, so the tests see what creating the form left, not the result of
    // the user's clicks.
    shown_status = Form1->Label6->Text();
    shown_line = Form1->Label1->Text() + Form1->Label2->Text() + Form1->Label3->Text() +
                 Form1->Label4->Text() + Form1->Label5->Text();
    EXPECT_EQ(&form, Form1);
    if (script) script();
    return window_error;
  }
  void RunEventLoop() override {
    events.push_back("loop");
    // quit is looked at between tasks: the task that asks for it runs to its end, and those still
    // queued stay in the clock for PendingCount to report.
    while (!quit && clock.RunNext()) {
    }
    events.push_back("loop ended");
  }
  void QuitEventLoop() override {
    events.push_back("quit");
    quit = true;
  }
  void ShowFatalError(const platform::FatalErrorMessage& message) override {
    events.push_back("error box: " + message.title + ": " + message.text);
  }

  platform::FakeScheduler clock;
  std::vector<std::string> events;
  std::u16string shown_status, shown_line;
  std::function<void()> script;  // the user, once the window shows
  std::string window_error;      // why the window could not be made; empty: it was
  bool quit = false;
};

TEST(Application, StartUpBuildsAndCreatesTheFormBeforeShowingIt) {
  RecordingBackend backend;
  int ticks_before_show = 0;
  {
    // The inner block ends the application's life before the last checks, which need Form1 reset
    // and otherwise read only locals and what the backend recorded.
    platform::TApplication Application(backend);
    Application.Initialize();
    Application.CreateForm(Form1);
    EXPECT_EQ(Form1, nullptr) << "CreateForm only registers the window";
    backend.script = [&] {
      // Counted ahead of the click that starts the timer, so a tick left over from creating the
      // form would show up here.
      ticks_before_show = static_cast<int>(backend.clock.PendingCount());
      // The user starts a timed run and presses おわる three half-steps later.
      Form1->Button1->UserClick();
      // Steps come at 0, 1000 and 2000 ms: problem 1, its answer, problem 2. The close at 2500
      // falls before the tick due at 3000, so the status stays at 2/100 and that tick is left in
      // the queue.
      backend.clock.PostAt(backend.clock.Now() + std::chrono::milliseconds(2500),
                           [] { Form1->Button2->UserClick(); });
    };
    EXPECT_EQ(Application.Run(), 0);
    EXPECT_EQ(Application.MainForm(), Form1);
    // Closed during a timed run: the tick after the close never comes.
    EXPECT_EQ(Form1->Label6->Text(), u"2/100");
    EXPECT_EQ(backend.clock.PendingCount(), 1u);
  }
  EXPECT_EQ(Form1, nullptr) << "the application destroyed the window";
  EXPECT_EQ(ticks_before_show, 0) << "FormCreate must stop the timer before the window shows";
  // Of the five labels joined, only the sign and the equals sign hold text; the operands and the
  // answer are empty.
  EXPECT_EQ(backend.shown_line, u"＋＝");
  EXPECT_EQ(backend.shown_status, u"");
  EXPECT_EQ(backend.events, (std::vector<std::string>{"read TFORM1 with Form1 set",
                                                      "read TFORM1_WINDOWS with Form1 set", "show",
                                                      "loop", "quit", "loop ended"}));
}

TEST(Application, ACloseBeforeTheLoopStartsStillExitsCleanly) {
  RecordingBackend backend;
  platform::TApplication Application(backend);
  Application.CreateForm(Form1);
  // script runs inside ShowMainForm, so this close comes before Run has reached the event loop.
  backend.script = [] { Form1->Close(); };
  EXPECT_EQ(Application.Run(), 0);
  EXPECT_EQ(backend.events.back(), "quit") << "the loop must not run after the close";
}

TEST(Application, AWindowThatCannotBeMadeEndsInTheErrorBoxWithExitCode1) {
  RecordingBackend backend;
  platform::ProgramIdentity identity;
  identity.name = "ぽぷらん２";
  backend.SetIdentity(identity);
  backend.window_error = "no window";
  platform::TApplication Application(backend);
  Application.CreateForm(Form1);
  EXPECT_EQ(Application.Run(), 1);
  // The identity's name appears twice, as the title and within the sentence; the backend's reason
  // follows after a blank line.
  EXPECT_EQ(backend.events.back(),
            "error box: ぽぷらん２: ぽぷらん２を はじめることが できません。\n\nno window");
  EXPECT_EQ(std::count(backend.events.begin(), backend.events.end(), "loop"), 0);
}

// With no program name the sentence falls back to a general phrase while the title stays empty;
// with no detail the blank line goes too.
TEST(FatalError, OneJapaneseSentenceWithTheDetailBeneath) {
  const struct {
    const char* program;
    const char* detail;
    const char* title;
    const char* text;
  } cases[] = {
      {"ぽぷらん２", "layout TFORM1: offset 3: Invalid value.", "ぽぷらん２",
       "ぽぷらん２を はじめることが できません。\n\nlayout TFORM1: offset 3: Invalid value."},
      {"", "no window", "", "この プログラムを はじめることが できません。\n\nno window"},
      {"ぽぷらん２", "", "ぽぷらん２", "ぽぷらん２を はじめることが できません。"},
  };
  for (const auto& c : cases) {
    const auto message = platform::ComposeFatalError(c.program, c.detail);
    EXPECT_EQ(message.title, c.title);
    EXPECT_EQ(message.text, c.text);
  }
}

}  // namespace
