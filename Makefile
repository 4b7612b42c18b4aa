# Front door: `make play` sets up, builds and starts the game; `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: play game test build package bench screenshots clean web web-play windows

# Only what playing needs: a fresh tree is configured without the tests and benchmarks, and only
# the game and its pictures and sounds are built.
play: game
	@bash scripts/play.sh $(BUILD)/dist

game:
	@bash scripts/setup.sh --for "make play" play
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	  cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DPUNYURA_TESTS=OFF -DPUNYURA_BENCH=OFF; fi
	cmake --build $(BUILD) -j$(JOBS) --target punyura assets

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

build:
	@bash scripts/setup.sh --for "make $(MAKECMDGOALS)" test web-test package
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DPUNYURA_TESTS=ON -DPUNYURA_BENCH=ON
	cmake --build $(BUILD) -j$(JOBS)

# The Debian package, in $(BUILD)/package/deb: a tree of its own, built with Debian's hardening flags.
package:
	@bash scripts/setup.sh --for "make package" package
	JOBS=$(JOBS) bash packaging/build_deb.sh $(BUILD)/package

# The browser version in $(BUILD)/web, from the native build's pictures and sounds; web-play serves it.
web:
	@bash scripts/setup.sh --for "make $(MAKECMDGOALS)" web
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	  cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DPUNYURA_TESTS=OFF -DPUNYURA_BENCH=OFF; fi
	cmake --build $(BUILD) -j$(JOBS) --target assets
	JOBS=$(JOBS) bash scripts/build_web.sh $(BUILD)

web-play: web
	@bash scripts/web_play.sh $(BUILD)/web

# The Windows release in $(BUILD)/windows: punyura-windows.zip and punyura-setup.exe, cross-built
# with MinGW-w64 in $(BUILD)/win32 from the native build's pictures, sounds and icon.
windows:
	@bash scripts/setup.sh --for "make windows" windows
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	  cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DPUNYURA_TESTS=OFF -DPUNYURA_BENCH=OFF; fi
	cmake --build $(BUILD) -j$(JOBS) --target assets windows_icon
	JOBS=$(JOBS) bash scripts/build_windows.sh $(BUILD)

# Figures, not checks: frame cost benchmarks, then the real game against the SDL floor.
bench: build
	$(BUILD)/bench/frame_bench
	$(BUILD)/bench/drawing_bench
	bash scripts/measure_vs_baseline.sh $(BUILD)/dist $(BUILD)/bench/baseline

# Redraws docs/screenshots from the real game under Xvfb.
screenshots: build
	bash scripts/screenshots.sh $(BUILD)/dist

# The play folder (score.txt, Log.txt) is kept.
clean:
	rm -rf $(BUILD)
