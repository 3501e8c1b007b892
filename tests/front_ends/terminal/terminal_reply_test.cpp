// What terminals answer to the start-up query, recorded from the real ones
// (kitty 0.26, xterm 379 as a VT340 and as itself, mlterm 3.9, tmux 3.3),
// and the query itself run on a pseudo-terminal.
#include "front_ends/terminal/terminal_reply.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "front_ends/terminal/terminal_query.h"

namespace kurvato {
namespace {

struct Recorded {
  const char* terminal;
  const char* bytes;
  bool kitty;
  bool sixel;
  int cellWidth, cellHeight;
  int areaWidth, areaHeight;
  PictureProtocol outside;  // what to use in that terminal
};

const Recorded kRecorded[] = {
    {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[4;396;639t\x1b[?62;c", true, false, 9, 18, 639,
     396, PictureProtocol::kKitty},
    {"xterm -ti vt340", "\x1b[?63;1;2;4;6;9;15;16;22;28c", false, true, 0, 0, 0, 0,
     PictureProtocol::kSixel},
    {"xterm -ti vt340, window operations allowed",
     "\x1b[6;13;6t\x1b[4;312;480t\x1b[?63;1;2;4;6;9;15;16;22;28c", false, true, 6, 13, 480, 312,
     PictureProtocol::kSixel},
    {"mlterm", "\x1b[6;19;10t\x1b[4;456;800t\x1b[?63;1;2;3;4;6;7;15;18;22;29c", false, true, 10, 19,
     800, 456, PictureProtocol::kSixel},
    {"xterm", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", false, false, 0, 0, 0, 0,
     PictureProtocol::kBlocks},
    {"tmux", "\x1b[?1;2c", false, false, 0, 0, 0, 0, PictureProtocol::kBlocks},
    // Not recorded: a kitty that refuses (remote, no shared memory), and a
    // class 4 terminal whose first number happens to be 4.
    {"kitty error", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;c", false, false, 0, 0, 0, 0,
     PictureProtocol::kBlocks},
    {"class 4, no sixel", "\x1b[?4;1;6c", false, false, 0, 0, 0, 0, PictureProtocol::kBlocks},
    {"reply about another image", "\x1b_Gi=7;OK\x1b\\\x1b[?62;c", false, false, 0, 0, 0, 0,
     PictureProtocol::kBlocks},
};

TEST(TerminalReplyTest, RecordedReplies) {
  for (const Recorded& r : kRecorded) {
    SCOPED_TRACE(r.terminal);
    // Keys the user typed while the replies came must not confuse the reader.
    for (const std::string& around : {std::string(), std::string("ab\x1b[A")}) {
      const TerminalReplies got = ParseTerminalReplies(around + r.bytes + around);
      EXPECT_TRUE(got.answeredDeviceAttributes);
      EXPECT_EQ(got.kittyGraphics, r.kitty);
      EXPECT_EQ(got.sixel, r.sixel);
      EXPECT_EQ(got.cellWidth, r.cellWidth);
      EXPECT_EQ(got.cellHeight, r.cellHeight);
      EXPECT_EQ(got.textAreaWidth, r.areaWidth);
      EXPECT_EQ(got.textAreaHeight, r.areaHeight);
      EXPECT_EQ(ChooseProtocol(got, {}), r.outside);
      EXPECT_EQ(ChooseProtocol(got, EnvironmentFromVariables("/tmp/tmux-0/default,1,0", "tmux")),
                PictureProtocol::kBlocks);
      EXPECT_EQ(ChooseProtocol(got, EnvironmentFromVariables(nullptr, "screen.xterm-256color")),
                PictureProtocol::kBlocks);
    }
  }
}

TEST(TerminalReplyTest, IncompleteReplies) {
  struct Case {
    const char* bytes;
    bool complete;
  };
  const Case cases[] = {
      {"", false},
      {"\x1b_Gi=31;OK\x1b\\", false},
      {"\x1b[?62;", false},
      {"\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[?62;c", true},
      {"\x1b[>1;4000;29c", false},  // the secondary attributes are not the end
  };
  for (const Case& c : cases) EXPECT_EQ(RepliesComplete(c.bytes), c.complete) << c.bytes;
  // A torn kitty reply counts for nothing.
  EXPECT_FALSE(ParseTerminalReplies("\x1b_Gi=31;OK").kittyGraphics);
}

TEST(TerminalReplyTest, EnvironmentAndCellSize) {
  EXPECT_FALSE(EnvironmentFromVariables("", "xterm").insideTmux);
  EXPECT_TRUE(EnvironmentFromVariables("/tmp/x,1,0", "screen").insideTmux);
  EXPECT_FALSE(EnvironmentFromVariables("/tmp/x,1,0", "screen").insideScreen);
  EXPECT_TRUE(EnvironmentFromVariables(nullptr, "screen").insideScreen);
  EXPECT_FALSE(EnvironmentFromVariables(nullptr, nullptr).insideScreen);

  TerminalReplies told = ParseTerminalReplies(kRecorded[0].bytes);
  EXPECT_EQ(CellPixels(told, 71, 22).width, 9);
  told.cellWidth = told.cellHeight = 0;  // from the text area: 639x396 over 71x22
  EXPECT_EQ(CellPixels(told, 71, 22).width, 9);
  EXPECT_EQ(CellPixels(told, 71, 22).height, 18);
  EXPECT_EQ(CellPixels(TerminalReplies{}, 80, 25).width, 0);
}

TEST(TerminalReplyTest, QueryText) {
  // The terminal must see the kitty query before the attributes request, and
  // the kitty query carries one RGB pixel.
  const std::string q = TerminalQueryText();
  EXPECT_EQ(q.rfind("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\", 0), 0u);
  EXPECT_EQ(q.substr(q.size() - 3), "\x1b[c");
  EXPECT_NE(q.find("\x1b[16t"), std::string::npos);
  EXPECT_NE(q.find("\x1b[14t"), std::string::npos);
}

// A pseudo-terminal with a thread on its far side playing the terminal.
class TerminalQueryPtyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    if (player_.joinable()) player_.join();
    close(slave_);
    close(master_);
  }

  // Reads the query as the terminal would, then answers with reply.
  void Answer(std::string reply) {
    player_ = std::thread([this, reply] {
      std::string seen;
      while (seen.find("\x1b[c") == std::string::npos) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) break;
        char buffer[256];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(n));
      }
      query_ = seen;
      if (!reply.empty()) {
        EXPECT_EQ(write(master_, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
      }
    });
  }

  int master_ = -1, slave_ = -1;
  std::thread player_;
  std::string query_;
};

TEST_F(TerminalQueryPtyTest, ReadsTheRepliesAndRestoresTheTerminal) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave_, &before), 0);
  Answer(kRecorded[0].bytes);
  const std::string got = QueryTerminal(slave_, slave_, 5000);
  player_.join();
  EXPECT_EQ(query_, TerminalQueryText());
  EXPECT_EQ(got, kRecorded[0].bytes);
  EXPECT_TRUE(ParseTerminalReplies(got).kittyGraphics);
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
}

TEST_F(TerminalQueryPtyTest, SilentTerminalEndsAtTheTimeout) {
  Answer("");
  EXPECT_EQ(QueryTerminal(slave_, slave_, 50), "");
}

TEST(TerminalQueryTest, NotATerminal) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  ASSERT_EQ(fcntl(pipeFds[0], F_SETFL, O_NONBLOCK), 0);
  EXPECT_EQ(QueryTerminal(pipeFds[0], pipeFds[1], 50), "");
  char c;
  EXPECT_EQ(read(pipeFds[0], &c, 1), -1) << "nothing is written to a pipe";
  close(pipeFds[0]);
  close(pipeFds[1]);
}

}  // namespace
}  // namespace kurvato
