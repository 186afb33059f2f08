#include "screens/offline_revenue.h"

void COfflineRevenue::InitUI() { BuildFromTemplate("OffLineMoney", "PromptUI"); }
