#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/single_instance.h"
#include "wiring/launcher_handover.h"

namespace {

std::vector<std::string>& Order() {
  static std::vector<std::string> order;
  return order;
}

struct First {
  int value = 0;
  static void Reset() {
    Order().push_back("first");
    SingleInstance<First>::Drop();
  }
};
struct Second {
  int value = 0;
  static void Reset() {
    Order().push_back("second");
    SingleInstance<Second>::Drop();
  }
};

// An instance registers its reset when first made, once however often it is
// made again; the hand-over's reset drops it (newest first) without a list
// that names it.
TEST(SingleInstance, RegistersItsOwnResetAndTheHandOverRunsIt) {
  SingleInstance<First>::Get(&First::Reset).value = 1;
  SingleInstance<Second>::Get(&Second::Reset).value = 2;
  EXPECT_EQ(&SingleInstance<First>::Get(&First::Reset), SingleInstance<First>::Existing());
  Order().clear();
  ResetGameState();
  EXPECT_EQ(SingleInstance<First>::Existing(), nullptr);
  EXPECT_EQ(SingleInstance<Second>::Existing(), nullptr);
  EXPECT_EQ(Order(), (std::vector<std::string>{"second", "first"}));

  // Made again: a fresh object, and its reset still runs exactly once.
  EXPECT_EQ(SingleInstance<First>::Get(&First::Reset).value, 0);
  Order().clear();
  SingleInstanceResets::ResetAll();
  EXPECT_EQ(Order(), (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(SingleInstance<First>::Existing(), nullptr);
}

struct Worker {
  static void Reset() {
    if (SingleInstance<Worker>::Existing()) Order().push_back("worker");
    SingleInstance<Worker>::Drop();
  }
};

// An instance that owns a worker goes first, though made before the others:
// its thread may still feed them.
TEST(SingleInstance, WorkerResetsRunBeforeTheOthers) {
  SingleInstanceResets::ResetAll();
  SingleInstance<Worker>::Get(&Worker::Reset, ResetStage::Worker);
  SingleInstance<First>::Get(&First::Reset);
  SingleInstance<Second>::Get(&Second::Reset);
  Order().clear();
  SingleInstanceResets::ResetAll();
  EXPECT_EQ(Order(), (std::vector<std::string>{"worker", "second", "first"}));
  EXPECT_EQ(SingleInstance<Worker>::Existing(), nullptr);
}

}  // namespace
