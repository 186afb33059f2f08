# Two entry points: `make play` builds and starts the game, `make test` builds
# and runs every test. Both install missing Debian packages first.
PRESET ?= $(if $(CI),ci,default)
BUILD_DIR := $(if $(filter ci,$(PRESET)),build-ci,build)

.PHONY: deps configure build play test bench clean asan tsan fuzz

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

# Sanitizer runs (gcc): the whole suite and the fuzz corpus replay under
# AddressSanitizer with UndefinedBehaviorSanitizer, the threaded tests under
# ThreadSanitizer. CI runs both after `make test`.
asan tsan: deps
	cmake --preset $@
	cmake --build --preset $@
	ctest --preset $@

# libFuzzer (clang, installed when missing): each target for FUZZ_SECONDS.
FUZZ_SECONDS ?= 180
fuzz: deps
	bash scripts/run_fuzz.sh $(FUZZ_SECONDS)

bench: build
	$(BUILD_DIR)/bench/firestation_bench

clean:
	rm -rf build build-ci build-asan build-tsan build-fuzz
