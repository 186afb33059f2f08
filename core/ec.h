// The event centre: listeners by event kind, with and without one argument.
//
//   auto id = EC::AddListener(enECType::MSG_LEVEL_INIT, [] { ... });
//   EC::Dispatch(enECType::MSG_LEVEL_INIT);           // no argument: the plain listeners
//   EC::Dispatch(enECType::MSG_UI_WEALTH_CHANGE, 5);  // the listeners taking one
//   EC::RemoveListener(enECType::MSG_LEVEL_INIT, id);
//   EC::Clear();   // drops every kind from 1000 on; the kinds below stay
//
// Rules: a kind below 1000 keeps its first listener of each form; later
// ones are ignored. Listeners run in the order added; one added during a
// dispatch runs in that same dispatch. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// Numbers the event kinds and declares an all-static class that keeps their listeners in two
// separate tables, one for callbacks taking a std::any and one for callbacks taking nothing.
// Adding a listener hands back an id, and removing it takes that id together with the same kind.
// The number of a kind carries meaning: the comparison with 1000 decides whether IsDontDestroy
// holds for it, so a new constant has to go on the intended side. Payloads are type-erased, so the
// sender and the listeners of a kind must agree on the exact type by convention.
enum class enECType : std::int32_t {
  DONT_CLEAR = 0,
  DONT_SCENE_CHANGE = 1,
  DONT_HERO_LOGIN = 2,
  DONT_PLAYER_LOGIN = 3,
  DONT_WEALTH_FOOD_CHANGE = 4,
  DONT_WEALTH_POWER_CHANGE = 5,
  MSG_MODULE = 1000,
  MSG_LEVEL_DATA_INIT = 1001,
  MSG_LEVEL_PRELOAD_INIT = 1002,
  MSG_LEVEL_UNIT_INIT = 1003,
  MSG_LEVEL_UI_INIT = 1004,
  MSG_LEVEL_INIT_OVER = 1005,
  MSG_LEVEL_LOADING_OVER = 1006,
  MSG_LEVEL_BATTLE_START = 1007,
  MSG_QUALITY_CHANGE = 1008,
  MSG_LEVEL_INIT = 1009,
  MSG_HERO_INIT = 1010,
  MSG_HERO_HP_MP_ADJUST = 1011,
  MSG_HERO_REBORN = 1012,
  MSG_HERO_REBORN_TIME = 1013,
  MSG_CAMERA_TRANS_OFFSET = 1014,
  MSG_EM_BATTLE_DEF_POINT_UPDATE = 1015,
  MSG_EM_BATTLE_DEF_AREA = 1016,
  MSG_SKILL_UNIQUE = 1017,
  MSG_SKILL_UNIQUE_OVER = 1018,
  MSG_SKILL_UNIQUE_EXIT = 1019,
  MSG_BATTLE_OVER = 1020,
  MSG_BATTLE_OVER_CLEAR = 1021,
  MSG_BATTLE_AI_FOLLOWER_TYPE = 1022,
  MSG_BATTLE_UPDATE_TIME = 1023,
  MSG_BATTLE_PAUSE_TIME = 1024,
  MSG_BATTLE_RUN_TIME = 1025,
  MSG_BATTLE_ZONETRIGGER_MONSTER_SINGLE_OVER = 1026,
  MSG_UNIT_DIE = 1027,
  MSG_UNIT_RECYCLE = 1028,
  MSG_UI_HERO_LEFT_TO_RIGHT = 1029,
  MSG_UI_FUNCUNLOCKVIEW_END = 1030,
  MSG_UI_TIP_ANIMSG_CLOSE = 1031,
  MSG_UI_GUARD_CLICK = 1032,
  MSG_UI_GUARD_UNLOCK = 1033,
  MSG_UI_LEVEL_INTERFACESHOW = 1034,
  MSG_UI_LEVEL_CLOSE = 1035,
  MSG_UI_LEVEL_CLICK = 1036,
  MSG_UI_LEVEL_CHANGECHAPTER = 1037,
  MGS_UI_LEVEL_CHANGECONDITION = 1038,
  MSG_UI_WEALTH_CHANGE = 1039,
  MSG_UI_FX_IMMEDIATELYSHOW = 1040,
  MSG_UI_FIGHTTING_CHANGE = 1041,
  MSG_UI_INVENTORY_CHANGE = 1042,
  MSG_UI_LOGINWINDOW_SHOW = 1043,
  MSG_UI_CLOSE_SERVE = 1044,
  MSG_UI_LOBBY_REFRESHPOINT = 1045,
  MSG_UI_LOBBY_CANFIGHT = 1046,
  MSG_UI_SHOW_PLAY_NOTICE = 1047,
  MSG_STOP_CAMERASHAKE = 1048,
  MSG_RESTORE_CAMERASHAKE = 1049,
  MSG_HIDE_EFFECT = 1050,
  MSG_LEVEL_PROGRESS = 1051,
  MSG_LEVEL_BOSS_HP = 1052,
  MSG_LEVEL_AUTO_OFF = 1053,
  MSG_COUNTDOWN_START = 1054,
  MSG_DRAG_INTERRUPT_RESET = 1055,
  MSG_UI_CHAPTER_STARREWARD_REC = 1056,
  MSG_UI_UNLOCK_DIAMOND = 1057,
  MSG_UI_DIAMOND_UP = 1058,
  MSG_UI_INVENTORY_ITEM_CLICK = 1059,
  MSG_UI_HERO_TIP_CLOSE = 1060,
  MSG_UI_HERO_TIP_OPEN = 1061,
  MSG_UI_MISSION_FRESH = 1062,
  MSG_UI_MISSION_ACPT = 1063,
  MSG_UI_PVEMATCH_SUCCEE = 1064,
  MSG_UI_FIGHTHERO_CHANGE = 1065,
  MSG_UI_SETHERO_FAST = 1066,
  MSG_UI_CLICK_TIPS = 1067,
  MSG_UI_RESIGN_IN = 1068,
  MSG_UI_SIGN_IN = 1069,
  MSG_UI_CLICK_MAIL = 1070,
  MSG_UI_HERO_EAT_EXP = 1071,
  MSG_UI_THREEPVE_FRESH = 1072,
  MSG_UI_THREEPVE_BUY = 1073,
  MSG_MISSION_WIN = 1074,
  MSG_MISSION_LOSE = 1075,
  MSG_LOADING_COMPELETE = 1076,
  MSG_CAN_USE_SKILL_UNIQUE = 1077,
  MSG_HIT_TRIGGER_GUIDE = 1078,
  MSG_CLOSE_NEWSTATE_FXWINDOW = 1079,
  MSG_TRIGGER_INIT_FINISH = 1080,
  MSG_SERVER_SELECTED = 1081,
  MSG_SOS_WIN = 1082,
  MSG_SOS_LOSE = 1083,
  MSG_OBTAIN_NEW_ITEM = 1084,
  MSG_UI_HOME_FIGHTTING_CHANGE = 1085,
  MSG_UI_HOME_LIST = 1086,
  MSG_MATCHPVP_MATCH_ENTER = 1087,
  MSG_MATCHPVP_MATCH_CANCEL = 1088,
  MSG_MATCHPVP_MATCH_SUCCESS = 1089,
  MSG_MATCHPVP_FIGHT_PLAYER_EXIT = 1090,
  MSG_HANGUP_REFRESHCARD = 1091,
  MSG_HANGUP_REFRESHHERO = 1092,
  MSG_HANGUP_REFRESHLIGHT = 1093,
  MSG_HANGUP_BALANCE = 1094,
  MSG_FRIEND_SEARCHREFRESH = 1095,
  MSG_FRIEND_LIST_REFRESH = 1096,
  MSG_FRIEND_INFOMSG_REFRESH = 1097,
  MSG_FRIEND_INFO_UPDATE = 1098,
  MSG_FRIEND_CHAT_ADD = 1099,
  MSG_CHAT_NEWMSG = 1100,
  MSG_EXPEDITION_GETREWARD = 1101,
};

class EC {
 public:
  using ParamListener = std::function<void(const std::any&)>;
  using Listener = std::function<void()>;
  // Identifies an added listener for RemoveListener (functions cannot be compared).
  using ListenerId = std::uint64_t;

  // These two queries take the raw table key, not the enum. A scoped enum does not convert by
  // itself, so the caller casts: MSG_LEVEL_INIT becomes 1009.
  static bool HasPDictDefined(std::uint32_t key);
  static bool HasDictDefined(std::uint32_t key);
  // 0 when the listener was ignored (a kind below 1000 that has one).
  static ListenerId AddListener(enECType kind, ParamListener listener);
  // The parameter list of the callable picks the overload: [] {} comes here, [](const std::any&)
  // {} goes to the one above. A callable that accepts both forms, such as a variadic generic
  // lambda, makes the call ambiguous.
  static ListenerId AddListener(enECType kind, Listener listener);
  static void RemoveListener(enECType kind, ListenerId id);
  static void RemoveAllListeners(enECType kind);
  // The argument is wrapped in a std::any of its exact type: 5 is held as int, and any_cast to
  // long on it fails. Without an argument the any is empty. A wrapper made for the call dies when
  // the call ends, so a listener that needs the value later must copy it.
  static void Dispatch(enECType kind, const std::any& param = {});
  // The cast is needed because a scoped enum has no comparison with an integer.
  // DONT_WEALTH_POWER_CHANGE (5) gives true, MSG_MODULE (1000) gives false.
  static bool IsDontDestroy(enECType kind) { return static_cast<std::int32_t>(kind) < 1000; }
  static void Clear();
  static void ResetForTests();

 private:
  template <class F>
  struct Entry {
    // Pairs the callback with its id, the only handle by which one entry can be told from another.
    ListenerId id;
    F fn;
  };
  // Adding to a vector can reallocate it, so a reference or iterator to an Entry must not be held
  // across a callback that may add a listener of the same kind.
  static std::map<std::uint32_t, std::vector<Entry<ParamListener>>>& mParamDict();
  static std::map<std::uint32_t, std::vector<Entry<Listener>>>& mDict();
};
