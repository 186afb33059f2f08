# Two entry points: `make play` builds and starts the game, `make test` builds
# and runs every test. Both install missing Debian packages first.
PRESET ?= $(if $(CI),ci,default)
BUILD_DIR := $(if $(filter ci,$(PRESET)),build-ci,build)

.PHONY: deps configure build play test asan tsan fuzz bench clean

deps:
	bash scripts/install_deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

play: build
	bash scripts/play.sh $(BUILD_DIR)

test: build
	ctest --preset $(PRESET)
	$(if $(CI),$(MAKE) asan tsan)

# The threaded tests (network, downloads) under ThreadSanitizer.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan

# The whole suite and the fuzz corpus replay under AddressSanitizer with
# UndefinedBehaviorSanitizer (gcc).
asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

# libFuzzer (clang, installed when missing): each target for FUZZ_SECONDS.
FUZZ_SECONDS ?= 180
fuzz: deps
	bash scripts/run_fuzz.sh $(FUZZ_SECONDS)

bench: build
	$(BUILD_DIR)/bench/firestation_bench

clean:
	rm -rf build build-ci build-asan build-tsan build-fuzz
