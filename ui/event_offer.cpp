/*
 * Passes the event type to the registry's EventUI panel, provided that panel implements
 * IEventOffer.
 */
#include "ui/event_offer.h"

#include "ui/game_ui_manager.h"

void OfferCurrencyEvent(EventType_Enum evtp) {
  if (auto* offer = dynamic_cast<IEventOffer*>(CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::EventUI)))
    offer->AdvertisingContribution(evtp);
}
