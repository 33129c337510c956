# The two commands of the README. Both install what a fresh Debian machine lacks, configure and build.
#   make run   - build and run `starbase` on its built-in default scenario
#   make test  - build with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors, and run every test
# Beside them, `make bench` runs the benchmarks, `make soak` the soak, and `make fuzz` builds the fuzzers with clang (in build-fuzz/); FUZZ_SECONDS=N runs each for N s.

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev \
            libplist-dev nlohmann-json3-dev libcli11-dev
# The fuzz build's own, kept apart so that the test build's list is the one .ci/run checks.
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev llvm-14
JOBS     ?= $(shell nproc 2>/dev/null || echo 4)
BUILD    ?= build
TESTBUILD ?= build-test
FUZZBUILD ?= build-fuzz
FUZZ_SECONDS ?=

.PHONY: help run test build deps fuzz-deps fuzz bench soak clean packages fuzz-packages

# A plain `make` names the targets.
help:
	@echo "make run     build (build/) and run starbase on its built-in journey"
	@echo "make test    the sanitized build (build-test/) and every test"
	@echo "make bench   the benchmarks (build-bench/)"
	@echo "make soak    the soak (build-bench/)"
	@echo "make fuzz    the fuzzers with clang (build-fuzz/); FUZZ_SECONDS=N runs each for N s"
	@echo "make clean   removes the build trees"
	@echo "JOBS=N sets the compile jobs (every core by default)"

# The package lists, for .ci/run's check that a build uses nothing else.
packages:
	@echo $(PACKAGES)
fuzz-packages:
	@echo $(FUZZ_PACKAGES)

# Installs what of the packages $(1) is missing.
define install-missing
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing packages; run as root:"; \
	    echo "  apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi
endef

deps:
	$(call install-missing,$(PACKAGES))

fuzz-deps:
	$(call install-missing,$(FUZZ_PACKAGES))

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTARBASE_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target starbase_app

run: build
	./$(BUILD)/starbase

test: deps
	cmake -S . -B $(TESTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTARBASE_SANITIZE=ON -DSTARBASE_BENCH=ON -DSTARBASE_WERROR=ON
	cmake --build $(TESTBUILD) -j $(JOBS)
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)

fuzz: deps fuzz-deps
	cmake -S . -B $(FUZZBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	      -DSTARBASE_FUZZ=ON -DSTARBASE_TESTS=OFF -DSTARBASE_BENCH=OFF
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzzers
	$(if $(FUZZ_SECONDS),fuzz/run $(FUZZBUILD) $(FUZZ_SECONDS))

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTARBASE_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench_*; do $$b; done

# The journey's bases under random input, each loaded three times (SOAK_FRAMES=N: N frames); fails
# unless the tables stay flat and the heap shows no steady rise.
SOAK_FRAMES ?=
SOAK_BASES ?= default scenarios/battle.json scenarios/low_end_device.json scenarios/developer_base.json
soak: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTARBASE_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target starbase_soak
	./build-bench/starbase_soak $(if $(SOAK_FRAMES),--frames $(SOAK_FRAMES)) $(SOAK_BASES)

clean:
	rm -rf $(BUILD) $(TESTBUILD) $(FUZZBUILD) build-bench
