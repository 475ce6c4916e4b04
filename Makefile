# User-facing commands. Each one first installs whatever system package is missing.
BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX   ?= /usr/local
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test install bench docs clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tirvelux/tirvelux

# The suite needs an X server; each test starts its own Xvfb (scripts/with-display.sh),
# and without any display the whole run also goes under xvfb-run.
test: build
	@if [ -z "$${DISPLAY:-}" ]; then \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure; \
	else \
	  ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure; \
	fi

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DOSG_BUILD_BENCH=ON -DOSG_BUILD_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@scripts/run-bench.sh build-bench

clean:
	rm -rf $(BUILD) build-bench
