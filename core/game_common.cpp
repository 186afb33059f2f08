#include "core/game_common.h"

#include "core/game_define.h"

std::string GameCommon::GetAppStreamingAssetPath() { return GameDefine::AppPackagePath(); }
