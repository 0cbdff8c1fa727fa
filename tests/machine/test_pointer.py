"""The board's pointer driver over real USB devices."""

NONE, RIGHT, THIRD, LEFT, WHEEL_UP, WHEEL_DOWN = 0, 1, 4, 6, 7, 10
BUTTONS = {"left": LEFT, "right": RIGHT, "middle": THIRD, "wheel-up": WHEEL_UP, "wheel-down": WHEEL_DOWN}


def readings(*entries):
    return "".join(f"pointer {x} {y} {code}\n" for x, y, code in entries)


def test_the_tablet_clicks_and_drags_and_a_mouse_plugged_in_later_moves_on_from_there(machine):
    machine.power_on("pointer_log")
    machine.wait_for_log("pointer ")
    for button, code in BUTTONS.items():
        machine.click(100, 50, button)
        machine.wait_for_log(readings((100, 50, code), (100, 50, NONE)))

    machine.drag((10, 20), (300, 200))
    machine.wait_for_log(readings((10, 20, LEFT), (300, 200, LEFT), (300, 200, NONE)))

    def moves_left():
        machine.execute("input-send-event", events=[{"type": "rel", "data": {"axis": "x", "value": -100}}])
        return readings((0, 200, NONE)) in machine.log()

    machine.execute("device_add", driver="usb-mouse")
    machine.wait_until(moves_left, "the mouse to push the pointer to the left edge")
