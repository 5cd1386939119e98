package eightbooks.testhost;

/**
 * A host activity with a method for every command the game sends, and the answers to its
 * questions: the display cut-out and the folder of the player's files, as the test sets them.
 */
public class FullActivity extends PartialActivity {
    private int[] insets = {0, 0, 0, 0};
    private String filesFolder;

    public void TestADShowNative(String text) {
        record("TestADShowNative", text);
    }

    /** Left, top, right, bottom in pixels; null as a broken host would. */
    public int[] safeInsets() {
        return insets == null ? null : insets.clone();
    }

    public String externalFilesFolder() {
        return filesFolder;
    }

    public final void answerInsets(int[] values) {
        insets = values;
    }

    public final void answerFilesFolder(String folder) {
        filesFolder = folder;
    }
}
