# Front door: `make play` sets up, builds and starts the game; `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test build setup bench screenshots clean

play: build
	cd $(BUILD)/dist && ./punyura

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

setup:
	@bash scripts/setup.sh

clean:
	rm -rf $(BUILD)
