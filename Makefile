# The two commands: `make run` sets up, builds and starts VELMDB; `make test`
# sets up, builds and runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test build bench crash-test bootstrap bootstrap-run configure reconfigure clean deb \
	format format-check sanitize fuzz fuzz-build fuzz-campaign programs

ROUNDS ?= 200

# The sanitizer build: AddressSanitizer and UndefinedBehaviorSanitizer over the
# whole suite, in a folder of its own. Any report ends the program that made it,
# which fails its test. -O0 compiles in half the time of -O1, and the suite
# is quick either way.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS = -O0 -g -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The libFuzzer targets: clang, in a folder of their own; each runs FUZZ_SECONDS.
# The campaign runs each until FUZZ_RUNS executions, or FUZZ_CAMPAIGN_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?= 10000000
FUZZ_CAMPAIGN_SECONDS ?= 86400
CCACHE := $(shell command -v ccache)

CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMDB_WERROR=ON >/dev/null

bootstrap:
	@scripts/bootstrap

# What `make run` needs, and no more: a first run does not wait for the
# test tools.
bootstrap-run:
	@scripts/bootstrap run

configure: bootstrap
	@[ -f $(BUILD)/build.ninja ] || $(CONFIGURE)

# Configured again after the test tools came in: a folder first made by
# `make run` found no GoogleTest then.
reconfigure: bootstrap
	@$(CONFIGURE)

build: reconfigure
	@cmake --build $(BUILD) -j $(JOBS)

# The programs `make run` runs: velmdb, velm beside it, and the ZIP table.
programs: bootstrap-run
	@[ -f $(BUILD)/build.ninja ] || $(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target velmdb velm

run: programs
	@$(BUILD)/bin/velmdb $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bench
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b"; done

# The crash test of the real program with as many kills as ROUNDS says
# (ctest runs 30): kill, restart, repair, and every record checked.
crash-test: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmdb crash_test
	@$(BUILD)/tests/crash_test $(BUILD)/bin/velmdb --rounds $(ROUNDS)

# The Debian package: $(BUILD)/velmdb_<version>_<arch>.deb.
deb: configure
	@cmake --build $(BUILD) -j $(JOBS) --target deb

# The sources against .clang-format (CI runs the check); `make format` applies it.
format-check: bootstrap
	@scripts/format-check

format: bootstrap
	@scripts/format-check --fix

sanitize: bootstrap
	@[ -f $(SANITIZE_BUILD)/build.ninja ] || cmake -S . -B $(SANITIZE_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DVELMDB_WERROR=ON \
	  -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && env $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 900

fuzz-build: bootstrap
	@[ -f $(FUZZ_BUILD)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DVELMDB_WERROR=OFF -DVELMDB_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@fuzz/run.sh $(FUZZ_BUILD)/fuzz $(FUZZ_SECONDS)

fuzz-campaign: fuzz-build
	@fuzz/run.sh $(FUZZ_BUILD)/fuzz $(FUZZ_CAMPAIGN_SECONDS) $(FUZZ_RUNS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
