// asset_files.h -- every picture and sound the game reads: the one list its loading, the asset generator and the build take
#pragma once

// Paths from the working folder. The build reads the quoted paths of this file into
// PUNYURA_ASSET_FILES (CMakeLists.txt), so every quoted path here is an asset file and each
// stands on a line of its own.
inline constexpr const char* kTitlePicture = "picture/title.png";
inline constexpr const char* kCreaturePicture = "picture/punyura.png";
inline constexpr const char* kCannonBasePicture = "picture/taihou+.png";
inline constexpr const char* kBarrelPicture = "picture/hou.png";
inline constexpr const char* kTargetPicture = "picture/target.png";
inline constexpr const char* kChargeRingPicture = "picture/maru2.png";
inline constexpr const char* kBackgroundPicture = "picture/haikei.png";
inline constexpr const char* kFogPicture = "picture/fog.png";
inline constexpr const char* kGuideDotPicture = "picture/hougaku+.png";
inline constexpr const char* kLivesIconPicture = "picture/zannki.png";
inline constexpr const char* kScorePanelPicture = "picture/waku.png";
inline constexpr const char* kSplashPicture = "picture/maru3.png";
inline constexpr const char* kBlockPicture = "picture/block.png";

inline constexpr const char* kMusic = "sound/bgm.wav";
inline constexpr const char* kFireSound = "sound/fire.wav";
inline constexpr const char* kHitSound = "sound/hit.wav";
inline constexpr const char* kCrashSound = "sound/crash.wav";
inline constexpr const char* kSplashSound = "sound/zabun.wav";

inline constexpr const char* kAssetFiles[] = {
    kTitlePicture,      kCreaturePicture,   kCannonBasePicture, kBarrelPicture,
    kTargetPicture,     kChargeRingPicture, kBackgroundPicture, kFogPicture,
    kGuideDotPicture,   kLivesIconPicture,  kScorePanelPicture, kSplashPicture,
    kBlockPicture,      kMusic,             kFireSound,         kHitSound,
    kCrashSound,        kSplashSound,
};
