# User-facing commands. Each one first installs whatever system package is missing.
BUILD    ?= build
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX   ?= /usr/local
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test test-sanitize install package bench docs clean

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

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Then a fuzzing build of this project with clang: the fuzzers, each run for a
# bounded time (a build-fuzz/ configured from another source folder is made anew).
SAN_OPTIONS = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize: deps
	@scripts/install-deps.sh sanitize
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOSG_SANITIZE=ON >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@if [ -z "$${DISPLAY:-}" ]; then \
	  $(SAN_OPTIONS) xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-sanitize -j $(JOBS) --output-on-failure; \
	else \
	  $(SAN_OPTIONS) ctest --test-dir build-sanitize -j $(JOBS) --output-on-failure; \
	fi
	@grep -qsx 'CMAKE_HOME_DIRECTORY:INTERNAL=$(CURDIR)' build-fuzz/CMakeCache.txt || rm -rf build-fuzz
	@cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	  -DOSG_BUILD_FUZZERS=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@ctest --test-dir build-fuzz -j $(JOBS) -L fuzz --output-on-failure --verbose

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Debian packages of the build (libostrelgui1, libostrelgui-dev, tirvelux, python3-ostrelgui)
# in $(BUILD)/packages.
package: build
	@cpack --config $(BUILD)/CPackConfig.cmake

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DOSG_BUILD_BENCH=ON -DOSG_BUILD_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@scripts/run-bench.sh build-bench

# HTML reference of the public header (optional; make test does not need it).
docs:
	@command -v doxygen >/dev/null || { s=; [ "$$(id -u)" -eq 0 ] || s=sudo; $$s apt-get update -qq && $$s env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends doxygen python3; }; doxygen docs/Doxyfile && echo "docs: build-docs/html/index.html"

clean:
	rm -rf $(BUILD) build-bench build-sanitize build-fuzz build-docs
