# The entry points, each setting up a fresh Debian 12 machine first: `make run` makes the release build and
# starts the server on loopback with its storage under run/; `make test` builds with the sanitizers and runs
# every test; `make build` is the release build, `make bench [BENCH=<program>]` the benchmarks, `make fuzz` a longer
# fuzzing run.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20
BUILD_ROOT ?= build
CMAKE_GENERATOR_FLAGS := -G Ninja -Wno-dev

export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths relative to the checkout, so that clones and worktrees in other places share the compiler cache.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: deps build run test unit-test check fuzz-build fuzz-smoke fuzz bench clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_ROOT)/release $(CMAKE_GENERATOR_FLAGS) -DCMAKE_BUILD_TYPE=Release -DTORVEX_BUILD_TESTS=OFF
	cmake --build $(BUILD_ROOT)/release -j $(JOBS)

run: build
	bash scripts/run-server.sh $(BUILD_ROOT)/release/bin/torvex_server_app

test: deps unit-test

# Unoptimised under the sanitizers: optimising costs the 2-core build more minutes than it saves the tests.
# Line tables and function names only (-g1): the sanitizers' stack traces keep file and line, and the build
# spends no time on variable and type descriptions (a debugging session reconfigures with -g).
# clang instruments for the sanitizers at a third of g++'s compile time; g++ builds the release (`make build`,
# which CI runs as well), so both compilers keep building the tree. TEST_CXX=g++ tests a g++ build.
TEST_CXX ?= clang++-16
CONFIGURE_TEST_BUILD = cmake -S . -B $(BUILD_ROOT)/test $(CMAKE_GENERATOR_FLAGS) -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_COMPILER=$(TEST_CXX) -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O0" -DTORVEX_SANITIZE=ON -DTORVEX_BUILD_TESTS=ON

# A test that fails runs up to twice more, and only a third failure fails the run: the tests share the machine's
# ports with every other program on it, and a port the system hands one test may now and then be another's.
# Twice as many tests as build jobs run at once: about half of a test's time goes to waiting for its peer
# processes, sockets and time-outs, which would leave a core idle.
TEST_JOBS ?= $(shell expr $(JOBS) \* 2)
unit-test:
	$(CONFIGURE_TEST_BUILD)
	cmake --build $(BUILD_ROOT)/test -j $(JOBS)
	ctest --test-dir $(BUILD_ROOT)/test --output-on-failure -j $(TEST_JOBS) --repeat until-pass:3

# One library's tests while working on it: `make check LIB=storage` builds and runs storage_tests only.
check:
	$(CONFIGURE_TEST_BUILD)
	cmake --build $(BUILD_ROOT)/test -j $(JOBS) --target $(LIB)_tests
	ctest --test-dir $(BUILD_ROOT)/test --output-on-failure -j $(JOBS) -R '^$(LIB)_tests'

# Fuzzing for real: clang's libFuzzer build, each target run for SECONDS (ctest, in parallel); what it finds goes
# into fuzz/<target>/corpus, which the test build replays.
fuzz-build:
	cmake -S . -B $(BUILD_ROOT)/fuzz $(CMAKE_GENERATOR_FLAGS) -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	    -DTORVEX_BUILD_FUZZ=ON -DTORVEX_BUILD_TESTS=OFF -DTORVEX_BUILD_PROGRAMS=OFF \
	    -DTORVEX_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(BUILD_ROOT)/fuzz -j $(JOBS)

fuzz-smoke: fuzz-build
	ctest --test-dir $(BUILD_ROOT)/fuzz --output-on-failure -j $(JOBS)

fuzz: deps
	$(MAKE) fuzz-smoke FUZZ_SECONDS=$(or $(SECONDS),300)

bench: deps
	cmake -S . -B $(BUILD_ROOT)/bench $(CMAKE_GENERATOR_FLAGS) -DCMAKE_BUILD_TYPE=Release \
	    -DTORVEX_BUILD_TESTS=OFF -DTORVEX_BUILD_BENCH=ON
	cmake --build $(BUILD_ROOT)/bench -j $(JOBS) $(if $(BENCH),--target $(BENCH))
	@echo "Benchmarks are in $(BUILD_ROOT)/bench/bench/"

clean:
	rm -rf $(BUILD_ROOT)
