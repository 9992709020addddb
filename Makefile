# The two commands: `make run` sets up, builds and starts VELMDB; `make test`
# sets up, builds and runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test build bench bootstrap configure clean deb

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/bin/velmdb $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bench
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b"; done

# The Debian package: $(BUILD)/velmdb_<version>_<arch>.deb.
deb: configure
	@cmake --build $(BUILD) -j $(JOBS) --target deb

clean:
	rm -rf $(BUILD)
