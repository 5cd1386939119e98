package eightbooks.testhost;

import java.util.ArrayList;
import java.util.List;

/** Base of the test activities: remembers each command as method, then text. Main thread only. */
public class RecordingActivity {
    private final List<String> calls = new ArrayList<>();

    protected final void record(String method, String text) {
        calls.add(method);
        calls.add(text);
    }

    public final String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }
}
