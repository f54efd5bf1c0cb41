# Front door. `make demo` runs the main job, `make test` runs every test;
# both install what they need first (Debian packages, as root).
SHELL := /bin/bash
ROOT := $(CURDIR)
JOBS ?= $(shell nproc)
NATIVE := build/native
WIN32 := build/win32
ASAN := build/asan
TSAN := build/tsan
export WINEPREFIX := $(ROOT)/build/wineprefix
export WINEDEBUG := -all
export WINEDLLOVERRIDES := mscoree,mshtml=
WINE := $(ROOT)/cmake/wine-run.sh
# A private Xvfb around a command, stopped by its pid when the command ends.
WITH_XVFB := bash $(ROOT)/tools/with-xvfb.sh
# The display for runs at up to 384 PPI: the toolkit keeps at least 512
# logical pixels of desktop height, so 384 PPI needs one 2048 pixels tall.
BIG_SCREEN := 4096x2160
# The Wine prefix of a display scale: the usual one at 96 PPI, else one of
# its own (made by host/wine-ppi-prefix.sh).
PPI_PREFIX = $(if $(filter 96,$(1)),$(WINEPREFIX),$(ROOT)/build/wineprefix-$(1))
# Debian's fonts-open-sans: copied into dist/ and handed to both build trees.
OPEN_SANS_DIR := /usr/share/fonts/truetype/open-sans

APT_PACKAGES := cmake ninja-build g++ g++-mingw-w64-i686 wine wine32:i386 xvfb xauth \
  libstb-dev libgtest-dev googletest libcairo2-dev libfreetype-dev \
  fonts-open-sans sox pkgconf x11-apps

.PHONY: all deps configure native win32 asan tsan dist check test demo bench gallery clean install-wine

all: dist

# Idempotent: installs only what is missing.
deps:
	@missing=""; \
	for p in $(APT_PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  dpkg --print-foreign-architectures | grep -q i386 || dpkg --add-architecture i386; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

$(NATIVE)/build.ninja:
	cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKP_OPEN_SANS_DIR=$(OPEN_SANS_DIR)

$(WIN32)/build.ninja:
	cmake -S . -B $(WIN32) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKP_OPEN_SANS_DIR=$(OPEN_SANS_DIR) -DCMAKE_TOOLCHAIN_FILE=$(ROOT)/cmake/mingw-i686.cmake

configure: deps $(NATIVE)/build.ninja $(WIN32)/build.ninja

native: configure
	cmake --build $(NATIVE) -j $(JOBS)

win32: configure
	cmake --build $(WIN32) -j $(JOBS)

$(ASAN)/build.ninja:
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKP_OPEN_SANS_DIR=$(OPEN_SANS_DIR) -DKP_SANITIZE=ON

# The whole native tree once more with AddressSanitizer and UBSan (no
# recovery): a stray read or write, or undefined arithmetic, fails its test.
asan: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

$(TSAN)/build.ninja:
	cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKP_TSAN=ON "-DKP_TEST_AREAS=engine"

# The engine's tests under ThreadSanitizer: the audio thread, the tick and the
# user-interface thread share values without locks, and this proves none races.
TSAN_TESTS := test_engine_concurrency_nattest test_engine_tick_test test_engine_state_test
tsan: deps $(TSAN)/build.ninja
	cmake --build $(TSAN) -j $(JOBS) --target $(TSAN_TESTS)

dist: win32
	@mkdir -p dist/Artwork/Fonts
	cp $(WIN32)/bin/KestroPlug.dll dist/
	cp $(WIN32)/bin/kphost.exe dist/
	@if [ -f host/install-wine.sh ]; then cp host/install-wine.sh dist/; fi
	@if [ -f $(WIN32)/bin/QuickFontVault.dll ]; then cp $(WIN32)/bin/QuickFontVault.dll dist/; fi
	@if [ -f $(WIN32)/Artwork/Fonts/CvGlyphsEx.cvfont ]; then cp $(WIN32)/Artwork/Fonts/CvGlyphsEx.cvfont dist/Artwork/Fonts/; fi
	cp $(OPEN_SANS_DIR)/OpenSans-Regular.ttf $(OPEN_SANS_DIR)/OpenSans-CondLight.ttf dist/Artwork/Fonts/
	@echo "dist/ is ready"

# The edit-test loop: the native tree and its unit tests (the layering check
# among them), nothing else; seconds after a build.
check: configure
	cmake --build $(NATIVE) -j $(JOBS)
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS) -L unit

# Native stages first; then the Windows-side tests with a private Xvfb and
# the Wine prefix warmed up right before them.
test: dist native asan tsan
	@set -e; rc=0; \
	echo "== native tests (unit)"; (cd $(NATIVE) && ctest --output-on-failure -j $(JOBS) -L unit) || rc=1; \
	echo "== native tests under AddressSanitizer and UBSan"; \
	(cd $(ASAN) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) -L sanitizer) || rc=1; \
	echo "== engine threads under ThreadSanitizer"; \
	for t in $(TSAN_TESTS); do \
	  $(TSAN)/bin/$$t --gtest_brief=1 >$(TSAN)/$$t.log 2>&1 && echo "$$t: passed" \
	  || { echo "$$t: FAILED"; cat $(TSAN)/$$t.log; rc=1; }; done; \
	echo "== Windows tests under Wine (wine, e2e)"; \
	$(WITH_XVFB) --wine $(WINEPREFIX) -- ctest --test-dir $(WIN32) --output-on-failure -j 4 || rc=1; \
	exit $$rc

demo: dist
	@bash host/demo.sh

# The live editor for ten seconds with the drum pattern playing, at 96, 192
# and 384 PPI (each in a prefix of its own but 96): the UI thread's CPU
# share goes into gui.tsv as one row per PPI.
UI_CPU_RUN := --synth 10 --bpm 120 --unmute --set 1=179 --editor --run 10
UI_CPU_PPIS := 96 192 384
# The Windows benchmarks include real windows: they run with a private Xvfb.
bench: dist native
	@rm -rf out/bench; mkdir -p out/bench
	@for b in $(NATIVE)/bin/bench_*; do [ -x "$$b" ] && KP_BENCH_OUT=out/bench "$$b"; done
	@$(WITH_XVFB) --screen $(BIG_SCREEN) --wine $(WINEPREFIX) $(foreach p,$(UI_CPU_PPIS),--wine $(call PPI_PREFIX,$(p))) -- bash -c '\
	for b in $(WIN32)/bin/bench_*.exe; do [ -f "$$b" ] && KP_BENCH_OUT=out/bench $(WINE) "$$b"; done; \
	for ppi in $(UI_CPU_PPIS); do \
	  pfx=$(ROOT)/build/wineprefix-$$ppi; [ $$ppi = 96 ] && pfx=$(WINEPREFIX); \
	  [ $$ppi = 96 ] || bash host/wine-ppi-prefix.sh $$pfx $$ppi; \
	  WINEPREFIX=$$pfx $(WINE) dist/kphost.exe --dll dist/KestroPlug.dll $(UI_CPU_RUN) --ppi $$ppi \
	    --ui-cpu-row out/bench/gui.tsv | tr -d "\r" | grep -E "^ui thread:" \
	    || echo "bench: the live editor run at $$ppi PPI failed" >&2; \
	  WINEPREFIX=$$pfx wineserver -w; \
	done; true'
	@echo "figures in out/bench/"

# The native sheets, then the Windows ones under Wine with a private Xvfb:
# once in the usual prefix (96 PPI) and once in each prefix of its own whose
# desktop says 144 or 192 PPI. Each Windows program draws at the PPI its
# prefix says and tags its files "win_<PPI>"; KP_GALLERY_PPI tells it the PPI
# the run expects, so that a prefix at another PPI fails the run. Any sheet
# program that fails fails the target, after all have run. Then the live
# editor from dist/ after a few seconds of the drum pattern, as its window
# shows it, at 96, 144, 192, 288 and 384 PPI (each but 96 in a prefix of its
# own, build/wineprefix-<PPI>; the display large enough for the largest):
# out/gallery/editor_<PPI>.png.
WINEPREFIX_144 := $(ROOT)/build/wineprefix-144
WINEPREFIX_192 := $(ROOT)/build/wineprefix-192
EDITOR_SHOT := --synth 10 --bpm 120 --unmute --set 1=179 --set 5=128 --editor --after 4
EDITOR_PPIS := 96 144 192 288 384
gallery: native win32 dist
	@mkdir -p out/gallery
	@rc=0; for g in $(NATIVE)/bin/gallery_*; do \
	  [ -x "$$g" ] || continue; \
	  "$$g" out/gallery || { echo "gallery: $$g failed" >&2; rc=1; }; \
	done; exit $$rc
	@$(WITH_XVFB) --screen $(BIG_SCREEN) --wine $(WINEPREFIX) $(foreach p,$(sort 144 192 $(EDITOR_PPIS)),--wine $(call PPI_PREFIX,$(p))) -- bash -c '\
	rc=0; \
	bash host/wine-ppi-prefix.sh $(WINEPREFIX_144) 144; \
	bash host/wine-ppi-prefix.sh $(WINEPREFIX_192) 192; \
	n=0; for g in $(WIN32)/bin/gallery_*.exe; do \
	  [ -f "$$g" ] || continue; n=$$((n+1)); \
	  KP_GALLERY_PPI=96 $(WINE) "$$g" out/gallery || { echo "gallery: $$g failed at 96 PPI" >&2; rc=1; }; \
	  KP_GALLERY_PPI=144 WINEPREFIX=$(WINEPREFIX_144) $(WINE) "$$g" out/gallery || { echo "gallery: $$g failed at 144 PPI" >&2; rc=1; }; \
	  KP_GALLERY_PPI=192 WINEPREFIX=$(WINEPREFIX_192) $(WINE) "$$g" out/gallery || { echo "gallery: $$g failed at 192 PPI" >&2; rc=1; }; \
	done; \
	[ $$n -gt 0 ] || { echo "gallery: no Windows sheet programs in $(WIN32)/bin" >&2; rc=1; }; \
	for ppi in $(EDITOR_PPIS); do \
	  pfx=$(ROOT)/build/wineprefix-$$ppi; [ $$ppi = 96 ] && pfx=$(WINEPREFIX); \
	  [ $$ppi = 96 ] || bash host/wine-ppi-prefix.sh $$pfx $$ppi; \
	  (cd out/gallery && WINEPREFIX=$$pfx $(WINE) $(ROOT)/dist/kphost.exe --dll $(ROOT)/dist/KestroPlug.dll \
	    $(EDITOR_SHOT) --ppi $$ppi --snapshot editor_$$ppi.png | tr -d "\r" | grep -E "^snapshot:") || { echo "gallery: the editor at $$ppi PPI failed" >&2; rc=1; }; \
	  WINEPREFIX=$$pfx wineserver -w; \
	done; \
	exit $$rc'

# Registers dist/ as the shared-DLL folder in a Wine prefix of your choice
# (default: your own ~/.wine), never in the tests' private prefix.
INSTALL_PREFIX ?= $(HOME)/.wine
install-wine: dist
	bash dist/install-wine.sh "$(INSTALL_PREFIX)"

clean:
	rm -rf build dist out
