// What a screen below the activities asks of the random-event popup: the
// coin or diamond event offered in place of a refused payment.
//
//   if (auto* offer = dynamic_cast<IEventOffer*>(registry.GetGameUIObject(GameUIEnum::EventUI)))
//     offer->AdvertisingContribution(EventType_Enum::EventType_Coin);
#pragma once

#include "data/event_data_mgr.h"

class IEventOffer {
 public:
  virtual ~IEventOffer() = default;
  // Offers a random row of that type; nothing when the table has none.
  virtual void AdvertisingContribution(EventType_Enum evtp) = 0;
  // Shows that row (the HUD's event slots).
  virtual void ShowUI(CEventData* evdata, bool activeState) = 0;
};

// Through the panel registry; nothing when the popup cannot be made.
void OfferCurrencyEvent(EventType_Enum evtp);
