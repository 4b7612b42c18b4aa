// test_damaged_folder.cpp -- whole games with pictures, sounds or fonts missing or broken: the game plays on without them
#include "e2e_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A game that did without some files says so once per attempt in Log.txt; a line each frame
// would bury the log, so the whole of it stays short.
constexpr size_t kMaxLogLines = 60;
// The result screen's lower part, below its last text line.
constexpr Rect kBelowTheTexts = {0, 330, 640, 150};

class DamagedFolder : public EndToEnd {
 protected:
  // Title and background missing: black below the texts.
  static Scenery Black() {
    return {Picture(kScreenWidth, kScreenHeight), Picture(kScreenWidth, kScreenHeight), true};
  }

  // How often a whole game (two title screens, one set of game pictures, three misses) asks
  // for a file, so how many times at most the log may name it.
  struct Broken {
    std::string path;  // relative to the game's folder
    std::string content;
    int uses;
  };

  // picture/ and sound/ as real folders: every file of the dist linked, the broken ones written.
  fs::path FolderWith(const std::vector<Broken>& broken) {
    fs::path folder = MakeGameFolder(here_ / "game", dist_, Assets::kNone);
    for (const char* sub : {"picture", "sound"}) {
      fs::create_directory(folder / sub);
      for (const auto& entry : fs::directory_iterator(dist_ / sub)) {
        fs::create_symlink(entry.path(), folder / sub / entry.path().filename());
      }
    }
    for (const Broken& file : broken) {
      fs::remove(folder / file.path);
      WriteFile(folder / file.path, file.content);
    }
    return folder;
  }

  void ExpectShortLog(const std::vector<std::string>& log) {
    EXPECT_GT(log.size(), 0u) << "Log.txt is empty or missing";
    EXPECT_LT(log.size(), kMaxLogLines) << "Log.txt grew with the frames: a line per frame?";
  }
};

TEST_F(DamagedFolder, NoPictureFolderStillPlaysWithTextsOnBlack) {
  auto game = NewSession("game", Assets::kNone);
  fs::create_directory_symlink(dist_ / "sound", game->folder() / "sound");
  ASSERT_TRUE(game->Start()) << game->problem();
  Looks looks;
  ASSERT_NO_FATAL_FAILURE(PlayWholeGame(*game, Black(), 100, &looks));
  EXPECT_EQ(looks.savedScore, "0");
  EXPECT_GE(MatchShare(looks.result, Picture(kScreenWidth, kScreenHeight), kBelowTheTexts, 24), 0.99)
      << "something but texts shows on the result screen";

  std::vector<std::string> log = ReadLines(game->folder() / "Log.txt");
  ExpectShortLog(log);
  for (const char* picture : {"title.png", "punyura.png", "taihou+.png", "hou.png", "target.png",
                              "maru2.png", "haikei.png", "fog.png", "hougaku+.png", "zannki.png",
                              "waku.png", "maru3.png", "block.png"}) {
    EXPECT_FALSE(LinesNaming(log, std::string("picture/") + picture).empty())
        << "Log.txt does not say that picture/" << picture << " is missing";
  }
}

TEST_F(DamagedFolder, BrokenPicturesAndSoundsAreDoneWithout) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  std::string title = ReadFile(dist_ / "picture/title.png");
  std::string ring = ReadFile(dist_ / "picture/maru2.png");
  const std::vector<Broken> broken = {
      {"picture/title.png", title.substr(0, title.size() / 2), 2},  // cut off halfway
      {"picture/maru2.png", ring.substr(0, 40), 1},                 // the header and no more
      {"picture/haikei.png", "", 1},                                // zero bytes
      {"picture/target.png", "a target, in words\n", 1},            // text under a PNG's name
      {"sound/fire.wav", "bang\n", 3},                              // text under a WAV's name
      {"sound/zabun.wav", "", 3},
  };
  auto game = SessionIn(FolderWith(broken));
  ASSERT_TRUE(game->Start()) << game->problem();
  Looks looks;
  ASSERT_NO_FATAL_FAILURE(PlayWholeGame(*game, Black(), 100, &looks));
  EXPECT_EQ(looks.savedScore, "0");
  EXPECT_GT(CountChanged(looks.playfield, Picture(kScreenWidth, kScreenHeight), kCannonBox, 40),
            kCannonBox.w * kCannonBox.h / 5)
      << "the cannon, whose pictures are sound, is not drawn";

  std::vector<std::string> log = ReadLines(game->folder() / "Log.txt");
  ExpectShortLog(log);
  for (const Broken& file : broken) {
    size_t naming = LinesNaming(log, file.path).size();
    EXPECT_GE(naming, 1u) << "Log.txt does not say that " << file.path << " could not be used";
    EXPECT_LE(naming, static_cast<size_t>(file.uses))
        << "Log.txt names " << file.path << " more often than the game asked for it";
  }
  // The other files are whole and still load.
  EXPECT_TRUE(LinesNaming(log, "sound/bgm.wav").empty());
  EXPECT_TRUE(LinesNaming(log, "picture/taihou+.png").empty());
}

TEST_F(DamagedFolder, NoFontOnTheMachineLeavesTheTextsOut) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  // A fontconfig setup that knows no folder of fonts at all.
  WriteFile(here_ / "fonts.conf",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
            "<fontconfig>\n  <cachedir>" + (here_ / "font-cache").string() + "</cachedir>\n</fontconfig>\n");
  auto game = NewSession("game", Assets::kLinked, {{"FONTCONFIG_FILE", (here_ / "fonts.conf").string()}});
  ASSERT_TRUE(game->Start()) << game->problem();
  Scenery scenery = scenery_;
  scenery.texts = false;
  Looks looks;
  ASSERT_NO_FATAL_FAILURE(PlayWholeGame(*game, scenery, 100, &looks));

  EXPECT_LT(CaptionInk(looks.title, scenery), 10) << "the caption is drawn with some font after all";
  EXPECT_LT(HudInk(looks.playfield, scenery.background, kScoreLine), 10)
      << "the score is drawn with some font after all";
  EXPECT_LT(GameOverInk(looks.result, scenery), 25) << "GAMEOVER is drawn with some font after all";
  EXPECT_LT(RatingInk(looks.result, scenery), 25) << "the rating is drawn with some font after all";

  std::vector<std::string> log = ReadLines(game->folder() / "Log.txt");
  ExpectShortLog(log);
  EXPECT_FALSE(LinesNaming(log, "font").empty()) << "Log.txt does not say it went without a font";
  for (const char* kind : {".ttf", ".otf", ".ttc", ".pcf", ".pfb"}) {
    EXPECT_TRUE(LinesNaming(log, kind).empty()) << "a font file was found some other way";
  }
}

}  // namespace
}  // namespace e2e
