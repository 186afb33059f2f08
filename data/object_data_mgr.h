// The object table "ObjCsv.txt": every furniture kind level by level, with
// its prices per purchase step, the properties a step adds, its models, its
// worker role and what using it does.
//
//   const CObjectData* level2 = nullptr;
//   if (objects.GetObjectData(12, 2, level2)) price = level2->Money;
//   int maxLevel = objects.GetObjectMaxLevel(12);   // the number of level rows
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "data/table_dictionary.h"

// Keys of CObjectData::AttributeDictionary.
enum class ArticlePropertyType_Enum : int {
  MoneyType = 1,              // income per game hour
  InteractionTime = 2,
  PerCapitaConsumptionM = 3,  // visitor spending in coins
  PerCapitaConsumptionD = 4,  // in diamonds
  PerCapitaConsumptionX = 5,  // in wood
  PassengerFlow = 6,
  MoneyLimit = 7,
  ArticlePropertyType_Count = 8,
};

// CObjectData::EventType: what using the item does.
enum class InteractiveEventType_Enum : int {
  IncomeEventType = 1,
  ActionEventType = 3,
  ShowerEventType = 4,
};

struct CObjectData {
  bool bTimeUI = false;
  int ID = 0;
  int RelatedRoleNumber = 0;
  int Level = 0;
  int SubLevel = 0;           // purchase steps that complete this level
  std::int64_t Diamond = 0;   // diamond price of a step
  std::int64_t Money = 0;     // coin price of a step
  std::int64_t XMoney = 0;    // wood price of reaching this level
  int EventType = 0;          // an InteractiveEventType_Enum value
  int RelatedRoleId = 0;
  int ObjectType = 0;         // 118 hotline desk, 119 and 120 vehicles
  std::string Name;
  std::string AName;
  std::string StartAction;
  std::string EndAction;
  std::string RelatedRoleStartAction;
  std::string RelatedRoleEndAction;
  std::string ObjectPrefab;
  std::string Icon;
  std::string AIcon;
  std::string ShadowPrefab;
  std::string Describe;
  std::map<int, float> AttributeDictionary;  // ArticlePropertyType_Enum -> value
};

class CObjectDataMgr {
 public:
  void LoadObjectDataFile();

  bool GetObjectData(int ID, int Level, const CObjectData*& OutObjectData) const;
  // The number of level rows of that object id; 0 for an unknown id.
  int GetObjectMaxLevel(int ID) const;

  // object id -> level -> row
  TableDictionary<int, TableDictionary<int, CObjectData>> ObjectDataDictionary;
};
