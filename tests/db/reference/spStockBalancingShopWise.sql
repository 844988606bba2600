-- Stock balance per shop and item over a period: opening stock before the first day, what came in and went
-- out during the period, and the closing stock, in quantity and at batch cost. Parameters: :strFromDate,
-- :strToDate (yyyymmdd), :intActive (1 = active items only), :strType (Q: the sheet's
-- Opening/Received/Issued/Closing columns in quantities, else in values), :intShopID (0 = every shop).
WITH period(first, last) AS (
    SELECT substr(:strFromDate, 1, 4) || '-' || substr(:strFromDate, 5, 2) || '-' || substr(:strFromDate, 7, 2),
           substr(:strToDate, 1, 4) || '-' || substr(:strToDate, 5, 2) || '-' || substr(:strToDate, 7, 2)
),
moves AS (
    SELECT m.ShopID, m.ItemID,
           sum(CASE WHEN m.MovementDate < p.first THEN m.QtyIn - m.QtyOut ELSE 0 END) AS OpeningQty,
           sum(CASE WHEN m.MovementDate < p.first THEN (m.QtyIn - m.QtyOut) * m.UnitCost ELSE 0 END) AS OpeningValue,
           sum(CASE WHEN m.MovementDate >= p.first THEN m.QtyIn ELSE 0 END) AS QtyIn,
           sum(CASE WHEN m.MovementDate >= p.first THEN m.QtyIn * m.UnitCost ELSE 0 END) AS ValueIn,
           sum(CASE WHEN m.MovementDate >= p.first THEN m.QtyOut ELSE 0 END) AS QtyOut,
           sum(CASE WHEN m.MovementDate >= p.first THEN m.QtyOut * m.UnitCost ELSE 0 END) AS ValueOut
    FROM aStockMovement m CROSS JOIN period p
    WHERE m.ShopID IS NOT NULL AND m.MovementDate <= p.last
      AND (coalesce(CAST(:intShopID AS INTEGER), 0) <= 0 OR m.ShopID = CAST(:intShopID AS INTEGER))
    GROUP BY m.ShopID, m.ItemID
)
SELECT mv.ShopID, l.ShopName, mv.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID,
       mv.OpeningQty, mv.OpeningValue, mv.QtyIn, mv.ValueIn, mv.QtyOut, mv.ValueOut,
       mv.OpeningQty + mv.QtyIn - mv.QtyOut AS ClosingQty,
       mv.OpeningValue + mv.ValueIn - mv.ValueOut AS ClosingValue,
       CASE WHEN upper(coalesce(:strType, 'V')) = 'Q' THEN mv.OpeningQty ELSE mv.OpeningValue END AS Opening,
       CASE WHEN upper(coalesce(:strType, 'V')) = 'Q' THEN mv.QtyIn ELSE mv.ValueIn END AS Received,
       CASE WHEN upper(coalesce(:strType, 'V')) = 'Q' THEN mv.QtyOut ELSE mv.ValueOut END AS Issued,
       CASE WHEN upper(coalesce(:strType, 'V')) = 'Q' THEN mv.OpeningQty + mv.QtyIn - mv.QtyOut
            ELSE mv.OpeningValue + mv.ValueIn - mv.ValueOut END AS Closing
FROM moves mv
JOIN aShops l ON l.ShopID = mv.ShopID
JOIN aItem i ON i.ItemID = mv.ItemID
WHERE coalesce(CAST(:intActive AS INTEGER), 0) = 0 OR i.Active = 1
ORDER BY l.ShopName, i.ItemCode
