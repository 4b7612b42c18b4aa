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

# Figures, not checks: frame cost benchmarks, then the real game against the SDL floor.
bench: build
	$(BUILD)/bench/frame_bench
	bash scripts/measure_vs_baseline.sh $(BUILD)/dist $(BUILD)/bench/baseline

# Redraws docs/screenshots from the real game under Xvfb.
screenshots: build
	bash scripts/screenshots.sh $(BUILD)/dist

clean:
	rm -rf $(BUILD)
