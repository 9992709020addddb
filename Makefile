# The two commands: `make run` sets up, builds and starts VELMDB; `make test`
# sets up, builds and runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)

ROUNDS ?= 200

.PHONY: run test build bench crash-test bootstrap configure clean deb format format-check

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMDB_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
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

clean:
	rm -rf $(BUILD)
