#include "services/sdk_notices.h"

#include "core/single_instance.h"

#include <memory>

CSdkNotices& CSdkNotices::GetInstance() { return SingleInstance<CSdkNotices>::Get(&CSdkNotices::ResetInstance); }

void CSdkNotices::ResetInstance() { SingleInstance<CSdkNotices>::Drop(); }
