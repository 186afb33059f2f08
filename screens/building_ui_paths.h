// The templates of the building panel and the child paths its code looks
// up in them.
#pragma once

namespace buildingui {

inline constexpr const char* Template = "BuildingPop";
inline constexpr const char* TileTemplate = "ObjInfo";
inline constexpr const char* PropertyRowTemplate = "Attribute";

// "BuildingPop"
inline constexpr const char* Sheet = "Bg";
inline constexpr const char* CloseCatcher = "Bg_Close";
inline constexpr const char* BuildingView = "Bg/BuildingContent";
inline constexpr const char* StaffView = "Bg/Stafff";
inline constexpr const char* StaffTab = "Bg/ToggleTag/Toggle_Staff";
inline constexpr const char* TileParent = "Bg/BuildingContent/BuildLayout/Viewport/Content";
inline constexpr const char* ObjectCard = "Bg/BuildingContent/ObjInfo";
inline constexpr const char* RoomCard = "Bg/BuildingContent/BuildInfo";

// Under the object card.
inline constexpr const char* ObjName = "ObjName";
inline constexpr const char* ObjDescribe = "ObjInfo";
inline constexpr const char* ObjImage = "ObjImage";
inline constexpr const char* SubLevelHolder = "Image";
inline constexpr const char* SubLevelFill = "Image/sub_Lv";
inline constexpr const char* SubLevelText = "Image/sub_Lv/ImageBg/Text";
inline constexpr const char* BuyButton = "btn_build/Button_build";
inline constexpr const char* BuyButtonText = "btn_build/Button_build/Text";
inline constexpr const char* BuyCurrencyIcon = "btn_build/Button_build/Image/Image";
inline constexpr const char* BuyPrice = "btn_build/Button_build/Image/NeedMoney";
inline constexpr const char* BuyPriceRow = "btn_build/Button_build/Image";
inline constexpr const char* TopLevelMark = "btn_build/GameObject";
inline constexpr const char* StarMark = "btn_build/GetStar";
inline constexpr const char* StarLock = "ObjAttributeLock";
inline constexpr const char* StarLockText = "ObjAttributeLock/Text";
inline constexpr const char* CleanGroup = "btn_Clean";
inline constexpr const char* CleanButton = "btn_Clean/Button_Clean";
inline constexpr const char* ObjProperties = "ObjAttribute";

// Under the room card.
inline constexpr const char* RoomName = "Text_Name";
inline constexpr const char* RoomLevelText = "Text_LV";
inline constexpr const char* RoomLevelFill = "ImageLvBG/ImageLvRate";
inline constexpr const char* RoomProperties = "BuildingAttribute";

// "ObjInfo", one tile.
inline constexpr const char* TileIcon = "ObjIcon";
inline constexpr const char* TileLock = "Image_Lock";
inline constexpr const char* TileBadge = "Image_up";
inline constexpr const char* TileLevel = "Image_up/Text_Lev";
inline constexpr const char* TileArrow = "Image_up/Image_arrow";
inline constexpr const char* TileAdd = "Image_Add";

// "Attribute", one property row.
inline constexpr const char* RowIcon = "Image";
inline constexpr const char* RowTextBg = "TextBg";
inline constexpr const char* RowText = "TextBg/Text";

// Sprites.
inline constexpr const char* CoinIcon = "CashIcon";
inline constexpr const char* DiamondIcon = "zs 1";
inline constexpr const char* IncomeIcon = "Money_2";
inline constexpr const char* TimeIcon = "Clock_room";

}  // namespace buildingui
